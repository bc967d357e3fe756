/*
 * Passes store messages to one process-wide, atomically swapped log sink.
 */
#include "StoreReport.h"

#include <atomic>

namespace engine::store {
namespace {

std::atomic<UserDefault::LogSink> sink{nullptr};

}  // namespace

void setReportSink(UserDefault::LogSink newSink) { sink.store(newSink); }

void reportLine(const std::string& message) {
    // Loaded once, so a sink cleared meanwhile cannot make this call null.
    if (const UserDefault::LogSink write = sink.load()) write("ironvale store: " + message);
}

}  // namespace engine::store
