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

// A path (and SQLite's text about a file) may hold any bytes; the line and the host's notice are
// text: well-formed UTF-8 passes as it is, everything else is shown as \xNN.
TEST_F(StoreReportTest, ReportLinesAreValidUtf8WithOtherBytesEscaped) {
    struct Case {
        std::string name;   // of a damaged file, which the report names
        std::string shown;  // how the report shows it
    };
    const Case cases[] = {
        {"caf\xc3\xa9 \xe6\xa3\xae \xf0\x9f\x94\xa8.db", "caf\xc3\xa9 \xe6\xa3\xae \xf0\x9f\x94\xa8.db"},
        {"lone\xff.db", "lone\\xff.db"},
        {"cut\xc3.db", "cut\\xc3.db"},
        {"overlong\xc0\xaf.db", "overlong\\xc0\\xaf.db"},
        {"surrogate\xed\xa0\x80.db", "surrogate\\xed\\xa0\\x80.db"},
        {"beyond\xf4\x90\x80\x80.db", "beyond\\xf4\\x90\\x80\\x80.db"},
        {"line\nbreak.db", "line\\x0abreak.db"},
    };
    UserDefault::setLogSink(keepLine);
    for (const Case& c : cases) {
        lines.clear();
        writeBytes(dir_.file(c.name), "not a database at all\n");
        EXPECT_FALSE(UserDefault::openFile(dir_.file(c.name)));
        ASSERT_EQ(lines.size(), 1u) << c.shown;
        EXPECT_NE(lines.front().find(dir_.file(c.shown)), std::string::npos) << lines.front();
        EXPECT_EQ(UserDefault::getInstance()->lastReport().text, lines.front().substr(std::string("ironvale store: ").size()));
    }
}

}  // namespace
