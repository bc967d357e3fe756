// The bot's pieces without a game: which weapon a finger lifts and which drag merges, what each
// policy buys, the progress file, the chart's axes, the command line and the store's check.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "BotOptions.h"
#include "Chart.h"
#include "Merging.h"
#include "Progress.h"
#include "ScratchDir.h"
#include "Shopper.h"
#include "StoreCheck.h"
#include "engine/UserDefault.h"

namespace {

using bot::SeenWeapon;

TEST(BotMerging, TheFingerLiftsTheLowestWeaponUnderIt) {
    // Two overlapping level-1 weapons (96 x 156): the one lower on the screen is lifted.
    const std::vector<SeenWeapon> weapons{{1, 300, 400}, {1, 310, 380}, {2, 500, 700}};
    using Lifted = std::vector<const SeenWeapon*>;
    EXPECT_EQ(bot::weaponsUnderFinger(weapons, 305, 390), Lifted{&weapons[1]});
    EXPECT_EQ(bot::weaponsUnderFinger(weapons, 500, 700), Lifted{&weapons[2]});
    EXPECT_EQ(bot::weaponsUnderFinger(weapons, 100, 100), Lifted{});
    // On one height the forge lifts the later anvil slot, which the screen does not show.
    const std::vector<SeenWeapon> pile{{4, 200, 500}, {5, 200, 500}, {4, 200, 520}};
    EXPECT_EQ(bot::weaponsUnderFinger(pile, 200, 510), (Lifted{&pile[0], &pile[1]}));
}

TEST(BotMerging, APileSeenFirstDoesNotMakeALowerWeaponUnsure) {
    // Under the finger at (200, 500): a mixed pile at 500, then a level-4 weapon lower at 490. The
    // finger surely lifts the level-4 one, so the drag merges it with the level-4 weapon apart.
    const std::vector<SeenWeapon> weapons{{4, 200, 500}, {5, 200, 500}, {4, 200, 490}, {4, 550, 800}};
    const std::optional<bot::WeaponDrag> drag = bot::chooseMerge(weapons, 0);
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->merge);
    EXPECT_EQ(drag->level, 4);
    EXPECT_EQ(std::make_pair(drag->fromX, drag->fromY), std::make_pair(200.0f, 500.0f));
}

TEST(BotMerging, DragsTheHighestEqualPairAndNeverTheTopLevel) {
    const std::vector<SeenWeapon> weapons{{2, 100, 200}, {5, 300, 500}, {2, 500, 200}, {5, 500, 800}, {33, 100, 800},
                                          {33, 300, 800}};
    const std::optional<bot::WeaponDrag> first = bot::chooseMerge(weapons, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level, 5);
    EXPECT_EQ(std::make_pair(first->fromX, first->fromY), std::make_pair(300.0f, 500.0f));
    EXPECT_EQ(std::make_pair(first->toX, first->toY), std::make_pair(500.0f, 800.0f));

    // Skipping passes over the drags in turn, and comes round again.
    std::vector<std::int32_t> levels;
    for (int skip = 0; skip < 5; ++skip) levels.push_back(bot::chooseMerge(weapons, skip)->level);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{5, 5, 2, 2, 5}));

    EXPECT_FALSE(bot::chooseMerge({{33, 100, 800}, {33, 300, 800}, {4, 300, 300}}, 0));
    EXPECT_FALSE(bot::chooseMerge({}, 0));
}

TEST(BotMerging, AWeaponHiddenUnderALowerOneIsDraggedByTheOneOnTop) {
    // A level-3 weapon lies under a level-4 one whose centre is lower: touching the level-3
    // weapon's centre lifts the level-4 one, so the drag takes the level-4 pair.
    const std::vector<SeenWeapon> weapons{{3, 300, 400}, {4, 300, 390}, {3, 100, 100}, {4, 550, 700}};
    const std::optional<bot::WeaponDrag> drag = bot::chooseMerge(weapons, 0);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->level, 4);
    EXPECT_EQ(std::make_pair(drag->toX, drag->toY), std::make_pair(550.0f, 700.0f));
    // The only level-3 drag starts on the level-3 weapon that lies in the open.
    const std::optional<bot::WeaponDrag> last = bot::chooseMerge(weapons, 3);
    EXPECT_EQ(last->level, 3);
    EXPECT_EQ(std::make_pair(last->fromX, last->fromY), std::make_pair(100.0f, 100.0f));
}

TEST(BotMerging, TheChooserAnswersAsAFreshChoiceWouldForEveryBoardInTurn) {
    // Boards as looks find them, each but the second another answer than the look before: the
    // same board again, another skip, a weapon moved, a weapon of another level, the first board
    // once more, the same without its last weapon, and whole again.
    using Board = std::vector<SeenWeapon>;
    const Board first{{2, 100, 200}, {5, 300, 500}, {2, 500, 200}, {5, 500, 800}};
    const Board moved{{2, 100, 200}, {5, 300, 500}, {2, 500, 200}, {5, 500, 801}};
    const Board otherLevel{{2, 100, 200}, {4, 300, 500}, {2, 500, 200}, {5, 500, 801}};
    const std::vector<std::pair<Board, int>> looks{
        {first, 0}, {first, 0}, {first, 1}, {moved, 1}, {otherLevel, 1}, {first, 0}, {{first[0], first[1], first[2]}, 0},
        {first, 0},
    };
    bot::MergeChooser chooser;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [board, skip] = looks[i];
        const std::optional<bot::WeaponDrag> fresh = bot::chooseMerge(board, skip);
        const std::optional<bot::WeaponDrag> kept = chooser.choose(board, skip);
        ASSERT_EQ(kept.has_value(), fresh.has_value());
        if (!fresh) continue;
        EXPECT_EQ(std::make_tuple(kept->fromX, kept->fromY, kept->toX, kept->toY, kept->level, kept->merge),
                  std::make_tuple(fresh->fromX, fresh->fromY, fresh->toX, fresh->toY, fresh->level, fresh->merge));
    }
}

bot::ProgressRow row(const std::string& run, std::int64_t minute, std::int32_t gold) {
    bot::ProgressRow r;
    r.run = run;
    r.minute = minute;
    r.bestLevel = 4;
    r.gold = gold;
    r.stamina = 3;
    r.staminaMax = 5;
    r.staminaSeconds = 10;
    r.hammerLevel = 1;
    r.bonusTimes = 2;
    return r;
}

TEST(BotMerging, APileOfMixedLevelsIsSpreadBeforeItsWeaponsMerge) {
    // Two level-4 weapons and a level-5 one on one spot: a touch there may lift any of them.
    const std::vector<SeenWeapon> pile{{4, 200, 500}, {5, 200, 500}, {4, 200, 500}};
    const std::optional<bot::WeaponDrag> spread = bot::chooseMerge(pile, 0);
    ASSERT_TRUE(spread);
    EXPECT_FALSE(spread->merge);
    EXPECT_EQ(std::make_pair(spread->fromX, spread->fromY), std::make_pair(200.0f, 500.0f));
    // It goes where no weapon lies.
    EXPECT_TRUE(bot::weaponsUnderFinger(pile, spread->toX, spread->toY).empty());

    // Once the level-5 weapon lies apart, the two level-4 weapons merge.
    const std::optional<bot::WeaponDrag> merge = bot::chooseMerge({{4, 200, 500}, {5, 500, 800}, {4, 200, 500}}, 0);
    ASSERT_TRUE(merge);
    EXPECT_TRUE(merge->merge);
    EXPECT_EQ(merge->level, 4);
}

TEST(BotProgress, TheCsvReadsBackAndARunPlayedAgainReplacesItsRows) {
    const std::vector<bot::ProgressRow> older{row("greedy", 1, 10), row("greedy", 2, 20), row("saver", 1, 5)};
    std::stringstream csv;
    bot::writeCsv(csv, older);
    EXPECT_EQ(csv.str().substr(0, csv.str().find('\n')),
              "run,minute,best_level,gold,stamina,stamina_max,stamina_seconds,gold_bonus_percent,hammer_level,"
              "purchases,bonus_times");
    EXPECT_EQ(bot::readCsv(csv), older);

    const std::vector<bot::ProgressRow> merged = bot::mergeRuns(older, {row("greedy", 1, 99)});
    EXPECT_EQ(merged, (std::vector<bot::ProgressRow>{row("saver", 1, 5), row("greedy", 1, 99)}));
    EXPECT_EQ(bot::runNames(merged), (std::vector<std::string>{"saver", "greedy"}));
}

TEST(BotProgress, AFileThatIsNotTheBotsIsRefused) {
    const std::string header =
        "run,minute,best_level,gold,stamina,stamina_max,stamina_seconds,gold_bonus_percent,hammer_level,purchases,"
        "bonus_times\n";
    const std::string good = "greedy,1,2,3,4,5,6,7,8,9,10\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"another header", "minute,gold\n1,2\n"},
        {"a row of four fields", header + good + "greedy,1,2,3\n"},
        {"a row one field short", header + good + "greedy,1,2,3,4,5,6,7,8,9\n"},
        {"a row one field over", header + good + "greedy,1,2,3,4,5,6,7,8,9,10,11\n"},
        {"a row with an empty last field", header + good + "greedy,1,2,3,4,5,6,7,8,9,10,\n"},
        {"a name with a space and a field that is no number", header + "a b,1,2,3,4,5,6,7,8,9,x\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_FALSE(bot::readCsv(in)) << c.what;
    }
    std::istringstream in(header + good);
    EXPECT_TRUE(bot::readCsv(in)) << "the good row alone is read";
}

TEST(BotChart, AxesStepInOnesTwosAndFivesWithAtMostTheMarksAskedFor) {
    const std::pair<double, double> cases[] = {{33, 10}, {60, 20}, {50, 10}, {120, 50}, {7, 2}, {180000, 50000}, {1, 0.2}};
    for (const auto& [top, step] : cases) EXPECT_DOUBLE_EQ(bot::niceStep(top, 5), step) << top;
}

TEST(BotChart, DrawsALineARunInEachPanelWithItsName) {
    const std::string svg = bot::progressChart({row("greedy", 1, 10), row("greedy", 2, 20), row("saver", 1, 5)});
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 4u);
    EXPECT_NE(svg.find(">greedy</text>"), std::string::npos);
    EXPECT_NE(svg.find(">saver</text>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(BotOptions, ReadsTheCommandLine) {
    const bot::BotOptions options =
        bot::parseOptions({"--hours", "0.5", "--policy=none,greedy", "--ads", "watch", "--seed", "7", "--out", "x"});
    EXPECT_EQ(options.hours, 0.5);
    EXPECT_EQ(options.policies, (std::vector<bot::Policy>{bot::Policy::None, bot::Policy::Greedy}));
    EXPECT_EQ(options.ads, bot::Ads::Watch);
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.outDir, "x");

    const std::vector<std::vector<std::string>> bad{
        {"--hours", "0"},     {"--hours", "-1"},        {"--hours", "2h"},      {"--hours", "1001"},
        {"--policy", "rich"}, {"--policy", "none,none"}, {"--policy", "none,"}, {"--ads", "always"},
        {"--seed", "-3"},     {"--out", ""},            {"--hours"},            {"--speed", "2"},
        {"greedy"},           {"--out="},               {"--seed=+-1"}};
    for (const std::vector<std::string>& args : bad) {
        EXPECT_THROW(bot::parseOptions(args), bot::UsageError) << args.front();
    }
    EXPECT_TRUE(bot::parseOptions({"--seed", "2", "--help", "--speed"}).help) << "nothing after help is read";
    EXPECT_EQ(bot::parseOptions({"--seed=3", "--seed", "4"}).seed, 4);
}

TEST(BotStoreCheck, AcceptsAGoodStoreAndReportsADamagedOne) {
    const testsupport::ScratchDir scratch;
    const std::string good = scratch.file("good.db");
    {
        std::ofstream(good, std::ios::binary);  // an empty file is an empty, sound database
    }
    EXPECT_EQ(bot::checkStoreIntegrity(good), "ok");
    const std::string damaged = scratch.write("damaged.db", std::string(4096, 'x')).string();
    EXPECT_NE(bot::checkStoreIntegrity(damaged), "ok");
}

}  // namespace

namespace {

// A store in memory holding the upgrades, the tutorial's step and the gold as a case gives them.
class MarketStore : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::openInMemory(); }
    void TearDown() override { engine::UserDefault::close(); }

    static void set(const char* key, std::int32_t value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key, value);
    }
};

struct PurchaseCase {
    const char* what;
    bot::Policy policy;
    std::int32_t tutorial, staminaSeconds, staminaMax, goldBonus, hammer;
    std::int32_t gold, bestLevel;
    std::optional<int> row;
};

TEST_F(MarketStore, EachPolicyBuysWhatItShouldWhenItCan) {
    using bot::Policy;
    // First prices: stamina speed 300, stamina maximum 1000, gold bonus 1500, hammer 100000.
    const PurchaseCase cases[] = {
        {"greedy takes the cheapest", Policy::Greedy, 100, 10, 5, 0, 1, 2000, 12, 1},
        {"greedy skips a row at its cap", Policy::Greedy, 100, 2, 5, 0, 1, 2000, 12, 2},
        {"greedy waits for the gold", Policy::Greedy, 100, 2, 5, 0, 1, 999, 12, std::nullopt},
        {"the tutorial sells stamina speed alone", Policy::Greedy, 4, 10, 5, 0, 1, 200000, 12, 1},
        {"and only that until the tutorial ends", Policy::Greedy, 5, 9, 5, 0, 1, 200000, 12, 1},
        {"the hammer needs a level-10 weapon", Policy::Greedy, 100, 2, 15, 200, 1, 200000, 9, std::nullopt},
        {"and is sold with one", Policy::Greedy, 100, 2, 15, 200, 1, 200000, 10, 4},
        {"saver buys the hammer", Policy::Saver, 100, 10, 5, 0, 1, 200000, 12, 4},
        {"saver buys nothing else", Policy::Saver, 100, 10, 5, 0, 1, 99999, 12, std::nullopt},
        {"saver buys the tutorial's step", Policy::Saver, 4, 10, 5, 0, 1, 300, 1, 1},
        {"none buys nothing", Policy::None, 4, 10, 5, 0, 1, 999999, 12, std::nullopt},
        {"none buys nothing after the tutorial", Policy::None, 100, 10, 5, 0, 1, 999999, 12, std::nullopt},
    };
    for (const PurchaseCase& c : cases) {
        set("tutorialcnt", c.tutorial);
        set("markethpspeed", c.staminaSeconds);
        set("markethpfull", c.staminaMax);
        set("marketmoneyup", c.goldBonus);
        set("markethammer", c.hammer);
        EXPECT_EQ(bot::choosePurchase(c.policy, c.gold, c.bestLevel), c.row) << c.what;
    }
}

}  // namespace
