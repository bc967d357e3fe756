// Where the store's reports go: to the log sink the host connects, one whole line each, and
// nowhere else; with no sink they are only kept for the host to show.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "FreshStoreTest.h"
#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace {

using engine::UserDefault;
using namespace store_test;

std::mutex linesMutex;
std::vector<std::string> lines;

void keepLine(const std::string& line) {
    const std::lock_guard lock(linesMutex);
    lines.push_back(line);
}

class StoreReportTest : public FreshStoreTest {
protected:
    void TearDown() override {
        FreshStoreTest::TearDown();
        UserDefault::setLogSink(writeToStandardError);
        lines.clear();
    }
};

TEST_F(StoreReportTest, ReportsReachTheSinkAsWholeLinesAndNeverStandardError) {
    writeBytes(path_, "not a database at all\n");
    UserDefault::setLogSink(keepLine);
    StderrCapture capture;
    EXPECT_FALSE(UserDefault::openFile(path_));
    EXPECT_EQ(capture.finish(), "");
    ASSERT_EQ(lines.size(), 1u);
    const UserDefault::Report report = UserDefault::getInstance()->lastReport();
    EXPECT_EQ(lines.front(), "ironvale store: " + report.text);
    EXPECT_NE(report.text.find("cannot use \"" + path_ + "\" (it is not a SQLite database)"), std::string::npos)
        << report.text;

    // No sink: the report is kept for the host, and still nothing reaches standard error.
    UserDefault::setLogSink(nullptr);
    writeBytes(dir_.file("other.db"), "not a database either\n");
    StderrCapture silent;
    EXPECT_FALSE(UserDefault::openFile(dir_.file("other.db")));
    EXPECT_EQ(silent.finish(), "");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(UserDefault::getInstance()->lastReport().serial, report.serial + 1);
}

}  // namespace
