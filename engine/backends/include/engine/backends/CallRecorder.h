#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What the game asked of the platform, in order: audio calls, host methods, web addresses,
// director operations and log lines. Filled by the recording backends from any thread.
struct PlatformCall {
    enum class Kind { Audio, Host, OpenURL, Director, Log };
    Kind kind;
    std::string op;    // audio operation, host method name, director operation; empty otherwise
    std::string text;  // audio file, web address, log line; empty when the call has none
    bool hasLoop = false;
    bool loop = false;
};

class CallRecorder {
public:
    void record(PlatformCall call);
    std::vector<PlatformCall> take();  // everything since the last take
    std::vector<PlatformCall> peek() const;

private:
    mutable std::mutex mutex_;
    std::vector<PlatformCall> calls_;
};

}  // namespace engine
