// The way into the forge, played through the runner frame by frame: the logo, the title's
// opening and its start button, the story, first and later starts, and the pictures of each
// language. Frames are counted from each scene's first frame, as a player sees them.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"
#include "ui/MakerPage.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::runInProcess;
using simtest::storeValue;

constexpr int kLogoFrames = 100;
constexpr int kTitleReady = 205;  // the title's frame on which the start button can be pressed
// Counted from the release of the start button: after 36 frames the title still runs, and on the
// 37th the next scene is already in its place.
constexpr int kLeaving = 37;
// The last of these frames belongs to the forge: after 583 the story still runs, after 584 the
// forge does.
constexpr int kStoryFrames = 584;
// The middle of the button at rest, whose corners are 195 175 and 445 325. Kept as script text so
// that it can follow "tap " directly.
const std::string kStartButton = "320 250";

// What the runner printed after each of a run of frames: element i is frame i + 1 of the run.
struct Recording {
    // Both vectors get one element per frame, so the same index in each speaks of the same frame.
    // They stay empty when the run printed too little.
    std::vector<json> trees;  // the "scenes" arrays
    std::vector<json> logs;   // the "log" arrays
    json beforeLog;           // what happened before the recorded frames
    json store;               // after the last frame

    // Frames count from 1 here, so frame 1 is element 0. Frame 0 wraps round to a huge index, and
    // at() throws for that as it does for a frame past the end.
    const json& tree(int frame) const { return trees.at(static_cast<std::size_t>(frame - 1)); }
    const json& log(int frame) const { return logs.at(static_cast<std::size_t>(frame - 1)); }
};

// Runs `before`, then `count` frames with a tree and a log dump after each; beforeLog is what
// happened since the last dump of `before`.
Recording record(std::vector<std::string> options, const std::string& before, int count) {
    // The options are a copy, so appending the fixed clock and the script argument leaves the
    // caller's list alone.
    options.insert(options.end(), {"--time", "1000000", "-"});
    // This dump empties the log before the first recorded frame. Without it, the sounds of
    // `before` would be counted as sounds of frame 1.
    std::string script = before + "dump log\n";
    // Each frame prints its tree and then its log, and the indices below rely on that order. With
    // the log before the loop and the store after it, a run prints 2 * count + 2 dumps, so one
    // frame gives four.
    for (int i = 0; i < count; ++i) script += "frames 1\ndump tree\ndump log\n";
    script += "dump store\n";
    const simtest::Result result = runInProcess(options, script);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<json> dumps = result.dumps();
    Recording recording;
    const std::size_t recorded = static_cast<std::size_t>(2 * count + 2);
    // The function returns a value, so the ASSERT macros, which return nothing, cannot be used
    // here. The failure is added by hand and the caller gets an empty recording.
    if (dumps.size() < recorded) {
        ADD_FAILURE() << "the runner printed " << dumps.size() << " dumps";
        return recording;
    }
    // `before` may dump too; the recording is what follows.
    const std::size_t first = dumps.size() - recorded;
    // Counting from the end skips whatever `before` dumped itself. The silent story records 482
    // frames after one dump of its own: 967 dumps less 966 makes this element 1.
    recording.beforeLog = dumps[first]["log"];
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        // Trees and logs alternate after the first log. For frame 3, i is 2, so its tree is at
        // first + 5 and its log at first + 6.
        recording.trees.push_back(dumps[first + 1 + 2 * i]["scenes"]);
        recording.logs.push_back(dumps[first + 2 + 2 * i]["log"]);
    }
    recording.store = dumps.back()["store"];
    return recording;
}

// The script that runs from the launch to the title's first frame, or to the story's.
const std::string kToTitle = "frames " + std::to_string(kLogoFrames) + "\n";
// The tap runs no frame itself, so the 37 frames after it are exactly the title's leaving. The
// constants used here must stay defined above, since strings like these are built in the order
// they are written.
const std::string kToStory =
    "frames " + std::to_string(kLogoFrames + kTitleReady) + "\ntap " + kStartButton + "\nframes " + std::to_string(kLeaving) + "\n";

// The last scene of the dump is the running one, and its type is read from its first child, the
// layer, not from the scene node. A scene still without children gives "none".
std::string runningType(const json& scenes) {
    if (scenes.empty() || scenes.back()["children"].empty()) return "none";
    return scenes.back()["children"][0]["type"].get<std::string>();
}

// The nth child (from 0) drawn at z-order z in the running scene's layer.
const json& childAt(const json& scenes, int z, int nth = 0) {
    // Static, because the function returns a reference and a local object would be gone by the
    // time the caller reads it.
    static const json missing = json::object();
    // Needs a scene with a layer in it; there is no check for an empty dump as in runningType. The
    // reference returned points into `scenes`, so the dump has to outlive it.
    const json& layer = scenes.back()["children"][0];
    for (const json& child : layer["children"]) {
        // The counter drops only on a match, because && skips the right side for other z-orders.
        // With nth 2, the first two matches lower it to 0 and the third is returned.
        if (child["z"] == z && nth-- == 0) return child;
    }
    return missing;
}

// Keeps the order of playing and the repeats, so callers can count how often a sound was heard.
std::vector<std::string> effectsPlayed(const json& log) {
    std::vector<std::string> files;
    for (const json& event : log) {
        // Not every event is about audio, calls to the host for example, so a missing key reads as
        // an empty string and the event is passed over.
        if (event.value("audio", "") == "playEffect") files.push_back(event["file"]);
    }
    return files;
}

// The frames of a recording on which an effect was played.
std::vector<int> framesPlaying(const Recording& recording, const std::string& file) {
    std::vector<int> frames;
    for (std::size_t i = 0; i < recording.logs.size(); ++i) {
        const std::vector<std::string> played = effectsPlayed(recording.logs[i]);
        // Adds the frame once for each time the file was played on it. A sound played twice on
        // frame 110 gives 110, 110, and a comparison with a list holding 110 once fails.
        frames.insert(frames.end(), static_cast<std::size_t>(std::count(played.begin(), played.end(), file)),
                      static_cast<int>(i + 1));
    }
    return frames;
}

// The first frame of a recording on which a check holds, or 0.
template <class Check>
int firstFrame(const Recording& recording, Check check) {
    for (std::size_t i = 0; i < recording.trees.size(); ++i) {
        if (check(recording.trees[i])) return static_cast<int>(i + 1);
    }
    // Frames count from 1, so 0 cannot be mistaken for a frame that was found.
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The logo

TEST(Logo, FadesInPreloadsTheSoundsOnFrameTenAndGivesWayToTheTitleOnFrameHundred) {
    const Recording logo = record({}, "", kLogoFrames);
    // The cover loses 30 a frame, starting from 255. At 15 another 30 would go below zero, so it
    // stops at 0, and the extra zeros check that it stays there.
    const std::vector<int> expected{225, 195, 165, 135, 105, 75, 45, 15, 0, 0, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(childAt(logo.trees[i], 100)["opacity"], expected[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(childAt(logo.tree(99), 100)["opacity"], 0) << "the cover never darkens again";
    // The change of scene falls within the hundredth frame: the dump after frame 99 still has the
    // logo, the one after frame 100 has the title.
    EXPECT_EQ(runningType(logo.tree(99)), "LogoScene");
    EXPECT_EQ(runningType(logo.tree(100)), "IntroScene");

    // Every sound but the stamina-full sample is loaded on frame 10 exactly, before any is played.
    for (int frame = 1; frame <= kLogoFrames; ++frame) {
        int preloads = 0;
        for (const json& event : logo.log(frame)) {
            const std::string op = event.value("audio", "");
            // The conditional binds more loosely than ||, so this adds 1 when either kind of
            // preload matches.
            preloads += op == "preloadMusic" || op == "preloadEffect" ? 1 : 0;
            EXPECT_NE(op, "playEffect") << "frame " << frame;
            EXPECT_NE(op, "playMusic") << "frame " << frame;
        }
        // Checking every frame, not just the tenth, also catches a sound loaded late or loaded a
        // second time.
        EXPECT_EQ(preloads, frame == 10 ? 25 : 0) << "frame " << frame;
    }
}

TEST(Logo, TakesNoTouchAndNoKey) {
    // The input comes after frame 20, when the cover has cleared and the sounds are loaded, so
    // neither can be the reason that nothing answers. The places tapped are those of the title's
    // start button and the forge's make button.
    const Recording logo = record({}, "frames 20\ntap 320 250\ntap 320 60\nkey 6\n", 1);
    EXPECT_EQ(logo.logs.at(0), json::array());
    EXPECT_EQ(logo.tree(1).back()["children"][0]["children"].size(), 2u) << "the logo and its cover only";
    EXPECT_EQ(storeValue(logo.store, "backbuttoncnt"), 0);
}

// ---------------------------------------------------------------------------------------------
// The title

TEST(Title, OpeningPlaysOnItsFrames) {
    // 320 frames, so that the second merge on frame 309 is recorded too.
    const Recording title = record({}, kToTitle, 320);
    // Three nodes share z-order 1 and are told apart by their order alone: the two weapons first,
    // then the caption of the start button. Another node put before them at that z-order would
    // shift these numbers.
    const auto weapon = [](const json& t) -> const json& { return childAt(t, 1, 0); };
    const auto startchar = [](const json& t) -> const json& { return childAt(t, 1, 2); };
    const auto startbutton = [](const json& t) -> const json& { return childAt(t, 2); };
    const auto titleArt = [](const json& t) -> const json& { return childAt(t, 5); };
    const auto notice = [](const json& t) -> const json& { return childAt(t, 10); };
    const auto cover = [](const json& t) -> const json& { return childAt(t, 100); };

    const std::vector<int> fade{225, 195, 165, 135, 105, 75, 45, 15, 0, 0};
    for (std::size_t i = 0; i < fade.size(); ++i) EXPECT_EQ(cover(title.trees[i])["opacity"], fade[i]) << i + 1;

    // The weapons slide two units a frame and meet on frame 110; the merge repeats every 199 frames.
    EXPECT_EQ(weapon(title.tree(1))["pos"], json::parse("[102, 500]"));
    // At two units a frame the weapons set out from 100 and 540. After 110 frames both are at 320:
    // 100 + 220 and 540 - 220.
    EXPECT_EQ(childAt(title.tree(1), 1, 1)["pos"], json::parse("[538, 500]"));
    // The second sound is the first one a full round later: 110 + 199 = 309.
    EXPECT_EQ(framesPlaying(title, "sound/pung.mp3"), (std::vector<int>{110, 309}));
    EXPECT_EQ(weapon(title.tree(110))["image"], "ingame/pung1.png");
    EXPECT_EQ(weapon(title.tree(110))["scale"], 1);
    // From the meeting on, the first weapon's sprite alone shows the burst and the merged weapon.
    // The second stays hidden until the round starts again on frame 199.
    EXPECT_EQ(childAt(title.tree(110), 1, 1)["visible"], false);
    EXPECT_EQ(weapon(title.tree(113))["image"], "ingame/pung2.png");
    EXPECT_EQ(weapon(title.tree(121))["image"], "ingame/pung5.png");
    EXPECT_EQ(weapon(title.tree(124))["image"], "weapon/weapon2.png");
    EXPECT_NEAR(weapon(title.tree(124))["scale"].get<double>(), 0.35, 1e-6);
    EXPECT_EQ(weapon(title.tree(199))["image"], "weapon/weapon1.png");
    EXPECT_EQ(weapon(title.tree(199))["pos"], json::parse("[100, 500]"));
    EXPECT_EQ(childAt(title.tree(199), 1, 1)["visible"], true);

    // The title drops from ten times its size in 42 accelerating frames: 124 to 165.
    EXPECT_EQ(firstFrame(title, [&](const json& t) { return titleArt(t)["visible"] == true; }), 124);
    // Each frame takes 0.01 more than the one before: 0.01, then 0.02, and so on. After 41 frames
    // the loss is 8.61 and the scale 1.39; the 42nd would bring it to 0.97, so it is held at 1 on
    // frame 165.
    EXPECT_NEAR(titleArt(title.tree(124))["scale"].get<double>(), 9.99, 1e-5);
    EXPECT_NEAR(titleArt(title.tree(125))["scale"].get<double>(), 9.97, 1e-5);
    EXPECT_GT(titleArt(title.tree(164))["scale"].get<double>(), 1.0);
    EXPECT_EQ(titleArt(title.tree(165))["scale"], 1);
    EXPECT_EQ(framesPlaying(title, "sound/title.mp3"), (std::vector<int>{165}));

    // The start button rises from y -230, plays its sound on frame 180 and stops at 175 on frame 205.
    EXPECT_EQ(startbutton(title.tree(164))["pos"], json::parse("[195, -230]"));
    // The button climbs ten units a frame: from -220 on frame 165, 39 frames bring it to 170 on
    // frame 204. The last step is only five, because it stops at 175.
    EXPECT_EQ(startbutton(title.tree(165))["pos"], json::parse("[195, -220]"));
    EXPECT_EQ(startbutton(title.tree(204))["pos"], json::parse("[195, 170]"));
    EXPECT_EQ(startbutton(title.tree(205))["pos"], json::parse("[195, 175]"));
    EXPECT_EQ(startbutton(title.tree(320))["pos"], json::parse("[195, 175]"));
    EXPECT_EQ(framesPlaying(title, "sound/buttonup.mp3"), (std::vector<int>{180}));

    // Ready on frame 205: the notice shows and the caption blinks every 15 frames.
    EXPECT_EQ(firstFrame(title, [&](const json& t) { return notice(t)["visible"] == true; }), kTitleReady);
    // The caption has no picture at all until the button is ready, which is why the dump shows
    // null and not a hidden image.
    EXPECT_TRUE(startchar(title.tree(204))["image"].is_null());
    // Both sides of each change are checked. The first picture lasts 14 frames, 205 to 218, since
    // its first frame already counts towards the blink; after that each lasts 15, such as 219 to
    // 233.
    const std::map<int, std::string> caption{{205, "intro/engstartchar1.png"}, {218, "intro/engstartchar1.png"},
                                             {219, "intro/engstartchar2.png"}, {233, "intro/engstartchar2.png"},
                                             {234, "intro/engstartchar1.png"}, {249, "intro/engstartchar2.png"}};
    for (const auto& [frame, image] : caption) EXPECT_EQ(startchar(title.tree(frame))["image"], image) << frame;
}

TEST(Title, LeavingFadesToBlackInThirtySevenFrames) {
    const Recording leaving =
        record({}, kToTitle + "frames " + std::to_string(kTitleReady) + "\ntap " + kStartButton + "\n", kLeaving);
    // Stops before frame 37, where the title's cover is gone with its scene. On frame 36 the
    // opacity is 252, and one more step of 7 would pass 255.
    for (int frame = 1; frame < kLeaving; ++frame) {
        EXPECT_EQ(childAt(leaving.tree(frame), 100)["opacity"], 7 * frame) << frame;
        EXPECT_EQ(runningType(leaving.tree(frame)), "IntroScene") << frame;
    }
    EXPECT_EQ(runningType(leaving.tree(kLeaving)), "StoryScene");
}

// Each case starts at the title's first frame; the start counts only once the title is ready.
struct PressCase {
    const char* name;
    std::string script;
    int presses;      // start-button sounds
    bool starts;      // the scene sound plays and the title leaves 37 frames after the release
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// PressCase. Failures then name the case instead of printing its bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class StartButton : public testing::TestWithParam<PressCase> {};

TEST_P(StartButton, PressRules) {
    const PressCase& c = GetParam();
    // One frame more than leaving takes, so a start has surely reached the story by the last frame
    // and a press that does not count has had the same time to show it.
    const Recording run = record({}, kToTitle + c.script, kLeaving + 1);
    // The presses happen in the script, ahead of the recorded frames, so their sounds are in
    // beforeLog, which here reaches back to the launch.
    const std::vector<std::string> sounds = effectsPlayed(run.beforeLog);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound/startbutton.mp3"), c.presses);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound/scene.mp3"), c.starts ? 1 : 0);
    EXPECT_EQ(childAt(run.tree(1), 3)["visible"], false) << "the cover is down once the finger is up";
    EXPECT_EQ(runningType(run.tree(kLeaving + 1)), c.starts ? "StoryScene" : "IntroScene");
}

const std::string kReady = "frames " + std::to_string(kTitleReady) + "\n";

// The corner case and the case just outside fix the button's area with its edges included: x 195
// to 445 and y 175 to 325. The sliding cases fix the rest: the touch must begin on the button and
// end on it, the sound comes once at the press, and leaving the button in between does no harm.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartButton,
    testing::Values(
        PressCase{"before the title is ready", "frames 204\ntap 320 250\n", 0, false},
        PressCase{"on the frame it is ready", kReady + "tap 320 250\n", 1, true},
        PressCase{"on the button's corners", kReady + "down 195 175\nup 445 325\n", 1, true},
        PressCase{"just outside the button", kReady + "tap 194 250\ntap 320 326\n", 0, false},
        PressCase{"released outside", kReady + "down 320 250\nmove 320 400\nup 320 400\n", 1, false},
        PressCase{"slid out and back in", kReady + "down 320 250\nmove 320 400\nmove 320 250\nup 320 250\n", 1, true},
        PressCase{"slid in from outside", kReady + "down 320 400\nmove 320 250\nup 320 250\n", 0, false},
        PressCase{"pressed again while leaving", kReady + "tap 320 250\nframes 10\ntap 320 250\nframes 10\ntap 320 250\n",
                  1, true}));

TEST(Title, TheCoverFollowsTheFingerOnAndOffTheButton) {
    // No frame runs between the touches and the dumps, so the cover has to change in the touch
    // handling itself. record() could not show this, as it dumps only after frames.
    const simtest::Result result = runInProcess(
        {"--time", "1000000", "-"},
        kToTitle + kReady + "down 320 250\ndump tree\nmove 320 400\ndump tree\nmove 320 250\ndump tree\nup 320 400\ndump tree\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<json> dumps = result.dumps();
    const std::vector<bool> shown{true, false, true, false};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(childAt(dumps.at(i)["scenes"], 3)["visible"], shown[i]) << i;
    }
    EXPECT_EQ(childAt(dumps.at(0)["scenes"], 3)["pos"], json::parse("[195, 175]"));
}

// ---------------------------------------------------------------------------------------------
// The story

TEST(Story, TypesThreeLinesWithTheTypingSoundAndGivesWayToTheForge) {
    const Recording story = record({}, kToStory, kStoryFrames);
    // Element 2 of the crop is its width, the part of the line typed so far. The three lines are
    // the children at z-order 1, in reading order.
    const auto widths = [&](int frame) {
        std::vector<double> w;
        for (int line = 0; line < 3; ++line) w.push_back(childAt(story.tree(frame), 1, line)["crop"][2].get<double>());
        return w;
    };
    // A line grows five units a frame, and its last frame jumps to the picture's full width: 92
    // frames would make 460, but 461 is shown. Then 43 frames pass before the next line begins, 93
    // to 135 and 251 to 293. The finished text stays from frame 375 to 583.
    const std::map<int, std::vector<double>> expected{
        {1, {5, 0, 0}},      {91, {455, 0, 0}},     {92, {461, 0, 0}},     {93, {461, 0, 0}},
        {135, {461, 0, 0}},  {136, {461, 5, 0}},    {249, {461, 570, 0}},  {250, {461, 578, 0}},
        {293, {461, 578, 0}}, {294, {461, 578, 5}}, {374, {461, 578, 405}}, {375, {461, 578, 412}},
        {583, {461, 578, 412}}};
    for (const auto& [frame, w] : expected) EXPECT_EQ(widths(frame), w) << "frame " << frame;
    EXPECT_EQ(runningType(story.tree(583)), "StoryScene");
    EXPECT_EQ(runningType(story.tree(kStoryFrames)), "GameScene");

    // Each line is its picture cropped from the left, placed by its lower-left corner.
    const json& last = story.tree(583);
    const std::vector<std::string> pictures{"intro/engstorychar1.png", "intro/engstorychar2.png", "intro/engstorychar3.png"};
    const std::vector<json> corners{json::parse("[90, 685]"), json::parse("[31, 486]"), json::parse("[114, 286]")};
    const std::vector<int> heights{67, 64, 64};
    for (int line = 0; line < 3; ++line) {
        const json& node = childAt(last, 1, line);
        EXPECT_EQ(node["image"], pictures[line]);
        EXPECT_EQ(node["pos"], corners[line]);
        EXPECT_EQ(node["anchor"], json::parse("[0, 0]"));
        // The height is the full one throughout, so only the width of the crop does the typing.
        EXPECT_EQ(node["crop"][3], heights[line]);
    }
    EXPECT_EQ(childAt(last, 0)["image"], "ingame/blackbackground.png");

    // The typing sound: every seventh frame of typing, counted afresh for each line
    // (typed in frames 1-92, 136-250 and 294-375).
    std::vector<int> typing;
    for (const auto& [from, to] : {std::pair{1, 92}, std::pair{136, 250}, std::pair{294, 375}}) {
        for (int frame = from + 6; frame <= to; frame += 7) typing.push_back(frame);
    }
    EXPECT_EQ(framesPlaying(story, "sound/typing.mp3"), typing);
    EXPECT_EQ(storeValue(story.store, "storyonoff"), 1) << "the forge's first start";
}

TEST(Story, IsSilentWithEffectsOffAndTakesNoInput) {
    // 102 of the story's frames run before the recording starts.
    const int before = 102;
    // The dump in the middle of the script throws away the sounds of the title and its start
    // button, played while effects were still on. beforeLog then holds only what came after they
    // were switched off.
    const Recording story = record(
        {}, kToStory + "dump log\nset effectsoundonoff 0\nframes 100\ntap 320 60\ntap 320 250\nkey 6\nframes 2\nkey 6\n",
        kStoryFrames - before);
    EXPECT_EQ(effectsPlayed(story.beforeLog), std::vector<std::string>{});
    for (const json& log : story.logs) EXPECT_EQ(effectsPlayed(log), std::vector<std::string>{});
    EXPECT_EQ(storeValue(story.store, "backbuttoncnt"), 0);
    // Story frame 583 is recorded frame 481, and frame 584 is 482, the last one recorded. The
    // scene thus changes on the same frame as with sound.
    EXPECT_EQ(runningType(story.tree(kStoryFrames - 1 - before)), "StoryScene");
    EXPECT_EQ(runningType(story.tree(kStoryFrames - before)), "GameScene") << "the timing is unchanged";
    EXPECT_EQ(storeValue(story.store, "savemyhp"), 5) << "the tap on the make button's place reached nothing";
}

// ---------------------------------------------------------------------------------------------
// First and later starts

TEST(Starts, AFreshStoreShowsTheStoryOnceAndHearsMusic) {
    // Holds the store file that both launches open, so it has to live until the second one is
    // done.
    simtest::ScratchDir scratch;
    const std::string store = scratch.path("save.db").string();
    // Shared by both launches and prints two dumps: the store on the title's first frame as
    // element 0, and the scene that follows the title as element 1.
    const std::string opening = "frames " + std::to_string(kLogoFrames) + "\ndump store\nframes " + std::to_string(kTitleReady) +
                                "\ntap " + kStartButton + "\nframes " + std::to_string(kLeaving) + "\ndump tree\n";
    // Adds elements 2 and 3: the tree and the log ten frames after the forge came up. It is the
    // launch's only log dump, so it covers everything since the start.
    const simtest::Result first = runInProcess({"--store", store, "--time", "1000000", "-"},
                                               opening + "frames " + std::to_string(kStoryFrames + 10) + "\ndump tree\ndump log\n");
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<json> dumps = first.dumps();
    EXPECT_EQ(storeValue(dumps.at(0)["store"], "effectsoundonoff"), 1) << "the title's first start";
    EXPECT_EQ(storeValue(dumps.at(0)["store"], "backgroundsoundonoff"), 1);
    EXPECT_EQ(storeValue(dumps.at(0)["store"], "markethpfull"), 0);
    EXPECT_EQ(runningType(dumps.at(1)["scenes"]), "StoryScene");
    EXPECT_EQ(runningType(dumps.at(2)["scenes"]), "GameScene");
    bool music = false;
    for (const json& event : dumps.at(3)["log"]) music = music || event.value("audio", "") == "playMusic";
    EXPECT_TRUE(music) << "a fresh installation hears the forge's music";

    // A later start: logo, title, forge; the player's sound settings are kept.
    const simtest::Result later = runInProcess({"--store", store, "--time", "2000000", "-"},
                                               "set effectsoundonoff 0\nset backgroundsoundonoff 0\n" + opening);
    ASSERT_EQ(later.status, 0) << later.err;
    dumps = later.dumps();
    // Read on the title's first frame, the moment at which a fresh store was given 1 for both
    // settings. A 0 here shows that the title does not write its defaults over the player's
    // choice.
    EXPECT_EQ(storeValue(dumps.at(0)["store"], "effectsoundonoff"), 0);
    EXPECT_EQ(storeValue(dumps.at(0)["store"], "backgroundsoundonoff"), 0);
    EXPECT_EQ(runningType(dumps.at(1)["scenes"]), "GameScene");
}

TEST(Starts, AGameLeftDuringTheStoryTellsItAgain) {
    // The restart comes 300 frames into a story of 584, before the forge was reached. The second
    // kToStory goes through the logo and title again and has to end in the story, not in the
    // forge.
    const simtest::Result result = runInProcess({"--time", "1000000", "-"},
                                                kToStory + "frames 300\nrestart\n" + kToStory + "dump tree\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(runningType(result.dumps().at(0)["scenes"]), "StoryScene");
}

TEST(Starts, TheTitleClearsAStaleAdvertisementHandshake) {
    // The values are set before the first frame and read on both sides of the title's start. After
    // 99 frames the logo still runs and they are untouched; one frame later the title has cleared
    // them, so it is not the launch that does it.
    const simtest::Result result = runInProcess(
        {"--time", "1000000", "-"}, "set nowadsvalue 99\nset adsSceneonoff 1\nframes " + std::to_string(kLogoFrames - 1) +
                                        "\ndump store\nframes 1\ndump store\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<json> dumps = result.dumps();
    EXPECT_EQ(storeValue(dumps.at(0)["store"], "nowadsvalue"), 99);
    EXPECT_EQ(storeValue(dumps.at(1)["store"], "nowadsvalue"), 0);
    EXPECT_EQ(storeValue(dumps.at(1)["store"], "adsSceneonoff"), 0);
}

// ---------------------------------------------------------------------------------------------
// Languages

struct LanguageCase {
    // Text and not a number, because it is passed on as the argument of --lang.
    const char* lang;
    const char* logo;
    const char* prefix;  // what the language puts before the file names of the title and story
    // This and the next field are pictures in the popup that the back key opens on the title.
    const char* question;
    const char* gameList;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "--lang " << c.lang; }

class OpeningLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(OpeningLanguage, ChoosesThePictures) {
    const LanguageCase& c = GetParam();
    const std::string p = c.prefix;
    // The first dump is taken before any frame, with the logo already up. The first key 6 opens
    // the question that the second dump reads; the other is sent ahead of the tap, so that the
    // title can take it. One frame more than leaving takes lets the story run its first.
    const simtest::Result result = runInProcess(
        {"--lang", c.lang, "--time", "1000000", "-"},
        "dump tree\nframes " + std::to_string(kLogoFrames + kTitleReady) + "\nkey 6\ndump tree\nframes 3\nkey 6\nframes 3\ntap " + kStartButton +
            "\nframes " + std::to_string(kLeaving + 1) + "\ndump tree\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<json> dumps = result.dumps();
    EXPECT_EQ(childAt(dumps.at(0)["scenes"], 0)["image"], c.logo);

    const json& title = dumps.at(1)["scenes"];
    EXPECT_EQ(childAt(title, 5)["image"], "intro/" + p + "title.png");
    EXPECT_EQ(childAt(title, 10)["image"], "intro/" + p + "datadelete.png");
    EXPECT_EQ(childAt(title, 1, 2)["image"], "intro/" + p + "startchar1.png");
    const json* question = findNode(title, "BackButtonPopup");
    // Stops the case here, as the loop below reads through the pointer.
    ASSERT_NE(question, nullptr);
    std::vector<std::string> images;
    for (const json& child : question->at("children")) {
        // Children without a picture have null here, and converting that to a string would throw.
        if (child["image"].is_string()) images.push_back(child["image"]);
    }
    EXPECT_NE(std::find(images.begin(), images.end(), c.question), images.end());
    EXPECT_NE(std::find(images.begin(), images.end(), c.gameList), images.end());

    const json& story = dumps.at(2)["scenes"];
    for (int line = 0; line < 3; ++line) {
        // The pictures are numbered from 1, the children from 0.
        EXPECT_EQ(childAt(story, 1, line)["image"], "intro/" + p + "storychar" + std::to_string(line + 1) + ".png");
    }
}

// Logo and game list have columns of their own because their names do not follow the prefix: the
// first row has an empty prefix but korLogo.png, and the eng rows use plain Logo.png and
// gamelist.png. The codes 0 and 2 must give the same pictures.
INSTANTIATE_TEST_SUITE_P(
    Table, OpeningLanguage,
    testing::Values(
        LanguageCase{"8", "intro/korLogo.png", "", "ingame/korendchar.png", "ingame/korgamelist.png"},
        LanguageCase{"9", "intro/japLogo.png", "jap", "ingame/japendchar.png", "ingame/japgamelist.png"},
        LanguageCase{"0", "intro/Logo.png", "eng", "ingame/engendchar.png", "ingame/gamelist.png"},
        LanguageCase{"2", "intro/Logo.png", "eng", "ingame/engendchar.png", "ingame/gamelist.png"}));

}  // namespace
