/*
 * Checks the application object, the log, the clock and the platform the engine falls back on. The
 * fixture installs a fake device before each of its tests, so language, time, opened URLs and log
 * lines come from or land in that object, where the test can set or read them. The last test runs
 * without the fixture and meets the default platform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/UserDefault.h"

namespace {

// A device that answers fixed values and keeps what it was told.
struct FixedPlatform : engine::Platform {
    int currentLanguage() override { return engine::kLanguageJapanese; }
    double nowSeconds() override { return now; }
    bool openURL(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    void log(const std::string& line) override { lines.push_back(line); }
    double now = 1700000000.75;
    std::vector<std::string> urls;
    std::vector<std::string> lines;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Platform::setInstance(&device_); }
    // Passing null brings the default platform back; otherwise the engine would keep a pointer to
    // device_ after the fixture is destroyed.
    void TearDown() override { engine::Platform::setInstance(nullptr); }
    FixedPlatform device_;
};

class CountingApp : public engine::Application {
public:
    void initGLContextAttrs() override { calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

TEST_F(PlatformTest, TheApplicationLaunchesOnceAndAsksThePlatform) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    engine::UserDefault::openInMemory();
    {
        // The inner block ends the object's life, so the check after it can see the instance
        // pointer go back to null.
        CountingApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_TRUE(app.launch());
        // A second launch still returns true but runs no hook again, which is why "attrs" and
        // "launched" appear once each in calls.
        EXPECT_TRUE(app.launch());
        EXPECT_TRUE(app.hasLaunched());
        app.enterBackground();
        app.enterForeground();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched", "background", "foreground"}));
        EXPECT_EQ(app.getCurrentLanguage(), engine::kLanguageJapanese);
        EXPECT_TRUE(app.openURL("market://details?id=org.ironvale"));
        EXPECT_EQ(device_.urls, (std::vector<std::string>{"market://details?id=org.ironvale"}));
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(PlatformTest, TheLogAndTheClockGoThroughThePlatform) {
    engine::log("screen sisisisize %f", 1280.0 / 720.0);
    engine::log("%s", std::string(600, 'x').c_str());  // longer than any fixed buffer
    ASSERT_EQ(device_.lines.size(), 2u);
    // 1280 / 720 is 1.7777..., which %f rounds to six decimals.
    EXPECT_EQ(device_.lines[0], "screen sisisisize 1.777778");
    EXPECT_EQ(device_.lines[1].size(), 600u);
    EXPECT_DOUBLE_EQ(engine::nowSeconds(), 1700000000.75);
    EXPECT_EQ(engine::nowWholeSeconds(), 1700000000);
    device_.now = -0.5;
    // Whole seconds round down, not towards zero: -0.5 gives -1, where a plain cast would give 0.
    EXPECT_EQ(engine::nowWholeSeconds(), -1);
    device_.now = std::nan("");
    // NaN has no integer value and casting it is undefined in C++, so the clock answers 0.
    EXPECT_EQ(engine::nowWholeSeconds(), 0);
    device_.now = 4102444800.5;  // 2100: past what a 32-bit long holds
    EXPECT_EQ(engine::nowWholeSeconds(), 4102444800);
    device_.now = 1e300;
    // 1e300 is far beyond 64 bits, so the result stops at the largest value instead of
    // overflowing.
    EXPECT_EQ(engine::nowWholeSeconds(), std::numeric_limits<std::int64_t>::max());
}

TEST(DefaultPlatformTest, DefaultsAreEnglishAPhoneWindowAndTheRealClock) {
    engine::Platform& device = *engine::Platform::getInstance();
    EXPECT_EQ(device.currentLanguage(), engine::kLanguageEnglish);
    EXPECT_FLOAT_EQ(device.frameSize().width, 720.0f);
    EXPECT_FLOAT_EQ(device.frameSize().height, 1280.0f);
    EXPECT_FALSE(device.openURL("https://example.org"));
    EXPECT_GT(engine::nowSeconds(), 1.6e9);  // after 2020
    EXPECT_FALSE(engine::HostBridge::getInstance()->callMethod("fullads1"));
    engine::AudioEngine::getInstance()->playBackgroundMusic("sound/bgm.mp3", true);  // silent, harmless
}

}  // namespace
