// The forge's tables and pure rules: numbered picture names, the digit row, the number display, the puff schedules, the hammer's swing, the
// tutorial steps, the warnings' frame and the board's front-to-back order.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Sprite.h"
#include "forge/BoardOrder.h"
#include "forge/ForgeWarnings.h"
#include "forge/HammerSwing.h"
#include "forge/PuffSchedule.h"
#include "rules/TutorialSteps.h"
#include "ui/DigitRow.h"
#include "ui/NumberDisplay.h"
#include "ui/PictureNames.h"

namespace {

// A row's digits as text, one character a node: the digit, or '-' for a node left empty.
std::string rowText(std::int32_t value, std::int32_t width, DigitOrder order) {
    const RowDigits row = rowDigits(value, width, order);
    std::string text;
    for (std::int32_t i = 0; i < width; ++i) text += row.digit[i] < 0 ? '-' : static_cast<char>('0' + row.digit[i]);
    return std::to_string(row.count) + ":" + text;
}

// numbered() fills a plain "%i" itself; whatever the format, it writes what snprintf writes.
TEST(PictureNames, ANumberedNameIsWhatPrintfWrites) {
    const char* const formats[] = {"number/%i.png", "%i", "ingameweapon/weapon%i", "%i.png", "plain.png",
                                   "a%ib%%.png",    "%%i%i", "number/%3i.png", "%d.png",
                                   "a format of more than forty characters: long enough to be cut %i.png"};
    const std::int32_t numbers[] = {0, 7, 10, 33, -1, -450, INT_MAX, INT_MIN};
    for (const char* format : formats) {
        for (const std::int32_t number : numbers) {
            char expected[64];
            std::snprintf(expected, sizeof expected, format, static_cast<int>(number));
            EXPECT_EQ(numbered(format, number), expected) << format << " with " << number;
        }
    }
}

TEST(DigitRow, DigitsGoAcrossTheRowInItsOrder) {
    constexpr auto kLead = DigitOrder::MostSignificantFirst;
    constexpr auto kOnes = DigitOrder::OnesFirst;
    struct Case { std::int32_t value, width; DigitOrder order; const char* expected; };
    for (const Case c : {Case{0, 3, kLead, "1:0--"}, Case{7, 2, kLead, "1:7-"}, Case{42, 2, kLead, "2:42"},
                         Case{305, 3, kLead, "3:305"}, Case{1234, 7, kLead, "4:1234---"},
                         Case{1234, 9, kOnes, "4:4321-----"}, Case{999999999, 9, kOnes, "9:999999999"},
                         Case{100000000, 9, kOnes, "9:000000001"},
                         // what the row cannot show leaves it unchanged
                         Case{100, 2, kLead, "0:--"}, Case{1000000000, 9, kOnes, "0:---------"},
                         Case{-1, 3, kLead, "0:---"}, Case{INT_MIN, 9, kOnes, "0:---------"}}) {
        EXPECT_EQ(rowText(c.value, c.width, c.order), c.expected) << c.value << " on " << c.width;
    }
}

TEST(DigitRow, ShowingANumberDrawsItsDigitsAndHidesOrKeepsTheRest) {
    testsupport::TestWorld world;
    std::vector<engine::Sprite*> row;
    for (int i = 0; i < 3; ++i) {
        row.push_back(engine::Sprite::create("number/get9.png"));
        row.back()->retain();
    }
    EXPECT_EQ(showDigitRow(row, 47, "number/get%i.png", DigitOrder::MostSignificantFirst), 2);
    EXPECT_EQ(row[0]->getImage(), "number/get4.png");
    EXPECT_EQ(row[1]->getImage(), "number/get7.png");
    EXPECT_EQ(row[0]->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(row[0]->getAnchorPoint().y, 0.0f);
    EXPECT_TRUE(row[1]->isVisible());
    EXPECT_FALSE(row[2]->isVisible());

    row[2]->setVisible(true);
    EXPECT_EQ(showDigitRow(row, 5, "number/get%i.png", DigitOrder::MostSignificantFirst, UnusedDigits::Keep), 1);
    EXPECT_EQ(row[0]->getImage(), "number/get5.png");
    EXPECT_TRUE(row[1]->isVisible());
    EXPECT_TRUE(row[2]->isVisible());

    // A value the row cannot show touches nothing.
    EXPECT_EQ(showDigitRow(row, 1000, "number/get%i.png", DigitOrder::MostSignificantFirst), 0);
    EXPECT_EQ(row[0]->getImage(), "number/get5.png");
    EXPECT_TRUE(row[2]->isVisible());
    for (engine::Sprite* const sprite : row) sprite->release();
}

// Gold, prices and the information popup's value: the digits, the separators from 4 and 7
// digits, and the coin in front of the leading digit.
TEST(NumberDisplay, SeparatorsAndTheCoinFollowTheNumbersLength) {
    testsupport::TestWorld world;
    std::vector<engine::Sprite*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(engine::Sprite::create());
        nodes.back()->retain();
    }
    const std::span<engine::Sprite* const> digits(nodes.data(), 9);
    const std::span<engine::Sprite* const> separators(nodes.data() + 9, 2);
    engine::Sprite* const coin = nodes[11];
    const NumberDisplay display{digits, separators, coin, "number/%i.png", UnusedDigits::Hide,
                                {552.0f, 915.0f, 20.0f, 9.0f}, 56.0f, 904.0f};
    struct Case { std::int32_t value, digits; bool first, second; float coinX; const char* leading; };
    for (const Case c : {Case{7, 1, false, false, 496.0f, "number/7.png"}, Case{999, 3, false, false, 456.0f, "number/9.png"},
                         Case{1000, 4, true, false, 427.0f, "number/1.png"}, Case{999999, 6, true, false, 387.0f, "number/9.png"},
                         Case{1000000, 7, true, true, 358.0f, "number/1.png"},
                         Case{999999999, 9, true, true, 318.0f, "number/9.png"}}) {
        EXPECT_EQ(display.show(c.value), c.digits) << c.value;
        EXPECT_EQ(separators[0]->isVisible(), c.first) << c.value;
        EXPECT_EQ(separators[1]->isVisible(), c.second) << c.value;
        EXPECT_EQ(coin->getPosition().x, c.coinX) << c.value;
        EXPECT_EQ(coin->getPosition().y, 904.0f) << c.value;
        EXPECT_EQ(digits[static_cast<std::size_t>(c.digits - 1)]->getImage(), c.leading) << c.value;
        if (c.digits < 9) {
            EXPECT_FALSE(digits[static_cast<std::size_t>(c.digits)]->isVisible()) << c.value;
        }
    }
    // What the digits cannot show leaves the whole display as it was.
    for (const std::int32_t bad : {-1, 1000000000}) {
        EXPECT_EQ(display.show(bad), 0);
        EXPECT_TRUE(separators[1]->isVisible()) << bad;
        EXPECT_EQ(coin->getPosition().x, 318.0f) << bad;
    }
    // A display with one separator and no coin.
    const NumberDisplay short_{digits.first(6), separators.first(1), nullptr, "number/b%i.png"};
    EXPECT_EQ(short_.show(12345), 5);
    EXPECT_EQ(digits[4]->getImage(), "number/b1.png");
    EXPECT_TRUE(separators[0]->isVisible());
    EXPECT_FALSE(digits[5]->isVisible());
    for (engine::Sprite* const sprite : nodes) sprite->release();
}

// What a schedule does over a run of frames, one entry a frame that does something.
std::string puffRun(std::span<const PuffFrame> schedule, std::int32_t last) {
    std::string run;
    for (std::int32_t frame = 0; frame <= last; ++frame) {
        const PuffFrame* const step = puffFrame(schedule, frame);
        if (step == nullptr) continue;
        run += std::to_string(frame) + ":";
        if (step->picture != nullptr) run += step->picture;
        if (step->sound == PuffSound::Puff) run += "(puff)";
        if (step->sound == PuffSound::BonusPuff) run += "(bonus)";
        if (step->hidesRisingGold) run += "(hide)";
        run += " ";
    }
    return run;
}

TEST(PuffSchedule, PicturesThreeFramesApartWithTheSoundOnTheSecondFrame) {
    EXPECT_EQ(puffRun(kMakingPuff, 60),
              "1:ingame/pung1.png(hide) 2:(puff) 3:ingame/pung2.png 6:ingame/pung3.png 9:ingame/pung4.png "
              "12:ingame/pung5.png ");
    EXPECT_EQ(kMakingPuffEnd, 15);
    EXPECT_EQ(puffRun(kBonusPuff, 60),
              "30:ingame/bonuspung1.png(hide) 31:(bonus) 33:ingame/bonuspung2.png 36:ingame/bonuspung3.png "
              "39:ingame/bonuspung4.png 42:ingame/bonuspung5.png ");
    EXPECT_EQ(kBonusPuffEnd, 45);
    EXPECT_EQ(puffRun(kMergePuff, 60),
              "2:ingame/pung1.png 3:(puff) 5:ingame/pung2.png 8:ingame/pung3.png 11:ingame/pung4.png "
              "14:ingame/pung5.png ");
    EXPECT_EQ(kMergePuffEnd, 17);
}

TEST(HammerSwing, FiveStrokesOf53FramesStrikingAtTheBottomOfEach) {
    for (const bool mirrored : {false, true}) {
        const std::int32_t way = mirrored ? 1 : -1;
        HammerSwing swing;
        std::vector<int> strikes;
        std::vector<std::int32_t> angle{0};  // by frame
        while (swing.halfStrokes != kHalfStrokes && angle.size() < 1000) {
            const SwingFrame next = swingHammer(swing, mirrored);
            swing = next.swing;
            angle.push_back(swing.angle);
            if (next.struck) strikes.push_back(static_cast<int>(angle.size()) - 1);
        }
        EXPECT_EQ(angle.size() - 1, 265u) << mirrored;
        EXPECT_EQ(angle[1], way * 10);
        EXPECT_EQ(angle[8], way * 80);
        EXPECT_EQ(angle[9], way * 88);  // on the frame it strikes it turns: 90 down, then 2 back up
        EXPECT_EQ(angle[10], way * 86);
        EXPECT_EQ(angle[53], 0);
        EXPECT_EQ(angle[54], way * 10);
        EXPECT_EQ(swing.angle, 0);
        EXPECT_EQ(strikes, (std::vector<int>{9, 62, 115, 168, 221})) << mirrored;
        // Done: the hammer stays as it is.
        const SwingFrame after = swingHammer(swing, mirrored);
        EXPECT_EQ(after.swing.angle, 0);
        EXPECT_EQ(after.swing.halfStrokes, kHalfStrokes);
        EXPECT_FALSE(after.struck);
    }
}

TEST(TutorialSteps, EachStepEndsOnItsOwnCondition) {
    const auto step = [](std::int32_t number) -> const TutorialStep& {
        for (const TutorialStep& s : kTutorialSteps) {
            if (s.step == number) return s;
        }
        ADD_FAILURE() << "no step " << number;
        return kTutorialSteps[0];
    };
    struct Case { std::int32_t step, weapons, timer; bool ends; std::int32_t next; };
    for (const Case c : {Case{1, 1, 0, false, 2}, Case{1, 2, 0, true, 2}, Case{1, 30, 0, true, 2},
                         Case{2, 0, 0, false, 3}, Case{2, 1, 0, true, 3}, Case{3, 0, 449, false, 4},
                         Case{3, 0, 450, true, 4}, Case{3, 5, 451, false, 4}, Case{4, 30, 450, false, 4},
                         Case{5, 0, 199, false, 6}, Case{5, 0, 200, true, 6}, Case{6, 0, 200, true, kTutorialOver}}) {
        EXPECT_EQ(tutorialStepEnds(step(c.step), c.weapons, c.timer), c.ends)
            << "step " << c.step << " weapons " << c.weapons << " timer " << c.timer;
        EXPECT_EQ(step(c.step).next, c.next);
    }
    // The timed steps 3 and 5 start their timer again; step 6 leaves the tutorial with it.
    EXPECT_TRUE(step(3).resetsTimer);
    EXPECT_TRUE(step(5).resetsTimer);
    EXPECT_FALSE(step(6).resetsTimer);
    // The pointing hand: the first picture on its first frame, the second ten frames later.
    EXPECT_STREQ(tutorialHandPicture(1), "intro/tutorialclick1.png");
    EXPECT_EQ(tutorialHandPicture(2), nullptr);
    EXPECT_STREQ(tutorialHandPicture(11), "intro/tutorialclick2.png");
    EXPECT_EQ(tutorialHandPicture(kTutorialHandRestart + 11), tutorialHandPicture(1));
}

// Runs the warning frames from `start` and returns the frames (1-based) on which each thing happened.
struct WarningRun {
    std::vector<int> sounds, messageEnds, warningLabel, normalLabel;
    WarningCounters last;
};
WarningRun runWarnings(WarningCounters start, int frames) {
    WarningRun run;
    WarningCounters c = start;
    for (int frame = 1; frame <= frames; ++frame) {
        const WarningFrame f = warningFrame(c);
        c = f.next;
        if (f.sound != WarningSound::None) run.sounds.push_back(frame);
        if (f.messageEnds) run.messageEnds.push_back(frame);
        if (f.label == StaminaLabel::Warning) run.warningLabel.push_back(frame);
        if (f.label == StaminaLabel::Normal) run.normalLabel.push_back(frame);
    }
    run.last = c;
    return run;
}

TEST(ForgeWarnings, EachKindSoundsOnceShowsForItsFramesAndTheStaminaOneBlinksTheLabel) {
    const WarningRun stamina = runWarnings({kStaminaWarning, 0, 0, 0}, 150);
    EXPECT_EQ(stamina.sounds, (std::vector<int>{1}));
    EXPECT_EQ(stamina.messageEnds, (std::vector<int>{100}));
    EXPECT_EQ(stamina.warningLabel, (std::vector<int>{10, 30, 50, 70, 90}));
    EXPECT_EQ(stamina.normalLabel, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_EQ(stamina.last.warningwhat, 0);

    const WarningRun full = runWarnings({kBoardFullWarning, 0, 0, 0}, 200);
    EXPECT_EQ(full.messageEnds, (std::vector<int>{150}));
    EXPECT_TRUE(full.warningLabel.empty());

    // The bonus-extended message sounds its gift on its second frame and shows 180 frames.
    WarningCounters bonus{kBonusExtendedWarning, 0, 0, 0};
    const WarningFrame first = warningFrame(bonus);
    EXPECT_EQ(first.sound, WarningSound::None);
    EXPECT_STREQ(first.message, "ingame/bonus30warning.png");
    EXPECT_EQ(warningFrame(first.next).sound, WarningSound::Gift);
    EXPECT_EQ(runWarnings(bonus, 200).messageEnds, (std::vector<int>{180}));

    // A label-only blink: no message, no sound, the label back to normal when it ends 99 frames on.
    const WarningRun labelOnly = runWarnings({0, 0, 0, 1}, 120);
    EXPECT_TRUE(labelOnly.sounds.empty());
    EXPECT_TRUE(labelOnly.messageEnds.empty());
    EXPECT_EQ(labelOnly.warningLabel, (std::vector<int>{10, 30, 50, 70, 90}));
    EXPECT_EQ(labelOnly.normalLabel, (std::vector<int>{20, 40, 60, 80, 99}));
    EXPECT_EQ(labelOnly.last.hpblinkonly, 0);
}

TEST(BoardOrder, TheFrontmostIsTheLowestCentreAndOnEqualHeightTheLaterSlot) {
    struct Offer { std::int32_t slot, y; };
    struct Case { std::vector<Offer> offers; std::int32_t expected; };
    const Case cases[] = {
        {{}, -1},
        {{{4, 500}}, 4},
        {{{0, 300}, {1, 200}, {2, 400}}, 1},
        {{{0, 300}, {1, 300}}, 1},                    // equal height: the later slot
        {{{3, 250}, {7, 250}, {9, 251}}, 7},
        {{{2, 100}, {5, 100}, {6, 100}, {8, 90}}, 8},
    };
    for (const Case& c : cases) {
        FrontmostWeapon frontmost;
        for (const Offer o : c.offers) frontmost.offer(o.slot, o.y);
        EXPECT_EQ(frontmost.slot(), c.expected) << c.offers.size() << " offers";
    }
}

TEST(BoardOrder, AWeaponIsDrawnOverEveryOneWhoseBottomEdgeIsHigher) {
    // Bottom edges (y − height / 2): 322, 320, 315, 321, 613, 322, and two unused entries at −100
    // and 0, lower than all of them.
    const TouchRect rects[] = {{300, 400, 96, 156}, {100, 405, 65, 170}, {500, 410, 190, 191}, {200, 380, 112, 118},
                               {320, 700, 109, 175}, {400, 400, 96, 156}, {0, -100, 0, 0},     {0, 0, 0, 0}};
    std::int32_t ranks[8] = {};
    depthRanks(rects, ranks);
    // The highest bottom edge (613) is behind everything, the lowest weapon's (315) in front of
    // the other weapons; equal bottom edges share their rank.
    const std::int32_t expected[8] = {1, 4, 5, 3, 0, 1, 7, 6};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ranks[i], expected[i]) << i;
}

}  // namespace
