#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "protocol/HostProtocol.h"

// The Java host and the page cannot include a C++ header, so they keep copies of the protocol's
// numbers and names; each copy here is read from its file and compared with the header's value.
namespace {

std::string sourceFile(const std::string& relative) {
    std::ifstream in(std::string(IRONVALE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every value given to `name` in `text` (`name = value`, Java's `final int name = value;` or
// JavaScript's `const name = value;`), quotes stripped.
std::vector<std::string> valuesOf(const std::string& text, const std::string& name) {
    const std::regex assignment("\\b" + name + R"re(\s*=\s*('([^']*)'|"([^"]*)"|(-?[0-9]+))\s*[;,])re");
    std::vector<std::string> values;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), assignment); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        values.push_back(match[2].matched ? match[2].str() : match[3].matched ? match[3].str() : match[4].str());
    }
    return values;
}

struct Copy {
    const char* file;
    const char* name;
    std::string value;  // the header's
};

constexpr const char* kJavaHost = "hosts/android/java/com/ironvale/game/IronvaleActivity.java";
constexpr const char* kPageOverlay = "hosts/web/page/overlay.js";
constexpr const char* kPageInput = "hosts/web/page/input.js";

TEST(HostProtocolCopies, EveryCopyHoldsTheHeadersValueOnce) {
    using std::to_string;
    namespace p = hostprotocol;
    const Copy copies[] = {
        {kJavaHost, "EVENT_REWARD_EARNED", to_string(p::kEventRewardEarned)},
        {kJavaHost, "EVENT_AD_CLOSED", to_string(p::kEventAdvertisementClosed)},
        {kJavaHost, "EVENT_NO_AD", to_string(p::kEventNoAdvertisement)},
        {kJavaHost, "EVENT_MUSIC_MAY_PLAY", to_string(p::kEventMusicMayPlay)},
        {kJavaHost, "EVENT_MUSIC_MUST_STOP", to_string(p::kEventMusicMustStop)},
        {kPageOverlay, "kEventRewardEarned", to_string(p::kEventRewardEarned)},
        {kPageOverlay, "kEventAdvertisementClosed", to_string(p::kEventAdvertisementClosed)},
        {kPageOverlay, "kEventMusicMayPlay", to_string(p::kEventMusicMayPlay)},
        {kPageOverlay, "kEventMusicMustStop", to_string(p::kEventMusicMustStop)},
        {kPageOverlay, "kMethodShowFullScreen", p::kMethodShowFullScreen},
        {kPageInput, "kBackKey", to_string(engine::kKeyBack)},
    };
    for (const Copy& copy : copies) {
        SCOPED_TRACE(std::string(copy.file) + ": " + copy.name);
        EXPECT_EQ(valuesOf(sourceFile(copy.file), copy.name), std::vector<std::string>{copy.value});
    }
}

// The game calls the Java host's static methods by name: each of the protocol's methods must be
// one, taking nothing and returning nothing.
TEST(HostProtocolCopies, TheJavaHostHasEveryMethodTheGameCalls) {
    const std::string java = sourceFile(kJavaHost);
    for (const char* const method : hostprotocol::kMethods) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(std::regex_search(java, std::regex(std::string(R"(public static void )") + method + R"(\(\))")));
    }
}

// The reader of the copies finds what it must and refuses what only looks alike.
TEST(HostProtocolCopies, TheCopyReaderTellsANameFromItsNeighbours) {
    const std::string text = "static final int EVENT_NO_AD = 3;\nint EVENT_NO_AD_YET = 4;\nconst kWatched = 1, kMethod = 'fullads2';\n"
                             "x.kEventMusic == 5;";
    EXPECT_EQ(valuesOf(text, "EVENT_NO_AD"), std::vector<std::string>{"3"});
    EXPECT_EQ(valuesOf(text, "kWatched"), std::vector<std::string>{"1"});
    EXPECT_EQ(valuesOf(text, "kMethod"), std::vector<std::string>{"fullads2"});
    EXPECT_TRUE(valuesOf(text, "kEventMusic").empty());  // a comparison, not a copy
    EXPECT_TRUE(valuesOf(text, "NO_AD").empty());
}

}  // namespace
