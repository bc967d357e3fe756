// The game started on hostile store values, then played with random input.
//
// Input: one byte N, then N store values (a key chosen among the game's own keys, a 32-bit value),
// then commands, each one byte and its arguments: frames, touches, the back key, host events from
// the main thread or a thread of its own, background and foreground, restarts and more values.
// The game must never crash or trip a sanitizer, whatever the store holds.

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "runner/Script.h"
#include "runner/Session.h"

namespace {

using Kind = runner::Command::Kind;

// Every key the game reads or writes; the two indexed families a little past their ends.
const std::array<std::string, 38> kPlainKeys{
    "savemyhp",      "savemygold",     "markethpfull",     "markethpspeed",        "marketmoneyup",
    "markethammer",  "redreset",       "bookweapon",       "hammernew",            "goldnew",
    "bonustime",     "bonustimecnt",   "bonuswhat",        "bonustutorial",        "marketbonuscnt",
    "storyonoff",    "avgolddelay",    "bonusdelay",       "avgoldonoff",          "effectsoundonoff",
    "backgroundsoundonoff", "warningonoff", "fullhponoff", "tutorialcnt",         "whatads",
    "adsSceneonoff", "nowadsvalue",    "newhammerred",     "easter1",              "easter2",
    "easter3",       "backbuttoncnt",  "savefulladscnt",   "newweaponlv",          "weapondata[-1]",
    "weapondata[30]", "newweapondata[-1]", "newweapondata[33]"};
constexpr int kSlots = 30;
constexpr int kBookEntries = 33;
constexpr int kKeys = static_cast<int>(kPlainKeys.size()) + kSlots + kBookEntries;
constexpr std::int64_t kMostFrames = 600;
constexpr std::int32_t kBackKey = 6;  // per input, so that each run stays short

std::string keyAt(int index) {
    index %= kKeys;
    if (index < static_cast<int>(kPlainKeys.size())) return kPlainKeys[static_cast<std::size_t>(index)];
    index -= static_cast<int>(kPlainKeys.size());
    if (index < kSlots) return "weapondata[" + std::to_string(index) + "]";
    return "newweapondata[" + std::to_string(index - kSlots) + "]";
}

// Reads the input front to back; past its end every read is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{byte()} << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    double coordinate(double range) { return (byte() | (byte() << 8)) * range / 65535.0 - range / 8; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

runner::Command command(Kind kind) {
    runner::Command made;
    made.kind = kind;
    return made;
}

runner::Command setting(Bytes& bytes) {
    runner::Command set = command(Kind::Set);
    set.key = keyAt(bytes.byte());
    set.value = bytes.int32();
    return set;
}

runner::Script scriptFrom(Bytes& bytes) {
    runner::Script script;
    const int values = bytes.byte() % 64;
    for (int i = 0; i < values; ++i) script.push_back(setting(bytes));
    script.push_back(command(Kind::Restart));  // the game starts over on what the store now holds
    std::int64_t frames = 0;
    while (!bytes.empty() && frames < kMostFrames) {
        const std::uint8_t op = bytes.byte();
        switch (op % 12) {
            case 0:
            case 1: {
                runner::Command run = command(Kind::Frames);
                run.count = 1 + bytes.byte() % 60;
                frames += run.count;
                script.push_back(run);
                break;
            }
            case 2:
            case 3:
            case 4:
            case 5: {
                constexpr std::array<Kind, 4> kTouches{Kind::Tap, Kind::Down, Kind::Move, Kind::Up};
                runner::Command touch = command(kTouches[op % 12 - 2]);
                touch.x = bytes.coordinate(800.0);
                touch.y = bytes.coordinate(1400.0);
                script.push_back(touch);
                break;
            }
            case 6: {
                runner::Command back = command(Kind::Key);
                back.value = kBackKey;
                script.push_back(back);
                break;
            }
            case 7:
            case 8: {
                runner::Command host = command(op % 12 == 7 ? Kind::Host : Kind::HostThread);
                host.value = static_cast<std::int8_t>(bytes.byte()) % 8;
                script.push_back(host);
                break;
            }
            case 9: script.push_back(command(op & 0x80 ? Kind::Background : Kind::Foreground)); break;
            case 10: script.push_back(setting(bytes)); break;
            case 11:
                if (op & 0x80) script.push_back(command(Kind::Restart));
                break;
        }
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    runner::Script script = scriptFrom(bytes);
    for (std::size_t i = 0; i < script.size(); ++i) script[i].line = static_cast<std::int64_t>(i) + 1;

    runner::Options options;  // an empty store path: in memory
    options.startTime = 1'700'000'000;
    options.start = (size > 0 && (data[0] & 0x80) != 0) ? runner::GameOptions::StartScene::Forge
                                                        : runner::GameOptions::StartScene::App;
    std::ostringstream dumps;
    runner::Session session(options, dumps);
    session.run(script);
    return 0;
}
