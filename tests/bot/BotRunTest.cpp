// Short runs of the real game by the bot: it progresses, its rows agree with the store it leaves,
// the same seed plays the same game, the "none" policy leaves the market alone, restarts keep a
// sound store, and the program writes its folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "Playthrough.h"
#include "ScratchDir.h"
#include "engine/UserDefault.h"

namespace {

bot::RunPlan plan(const testsupport::ScratchDir& scratch, std::int64_t minutes, std::int64_t seed = 1) {
    bot::RunPlan p;
    p.name = bot::runName(bot::Policy::None, bot::Ads::Never, seed);
    p.policy = bot::Policy::None;
    p.seed = seed;
    p.minutes = minutes;
    p.storePath = scratch.file(p.name + ".db");
    return p;
}

std::map<std::string, std::int32_t> storeAt(const std::string& path) {
    engine::UserDefault::openFile(path);
    const std::map<std::string, std::int32_t> values = engine::UserDefault::getInstance()->snapshot();
    engine::UserDefault::close();
    return values;
}

std::int32_t bestOnBoard(const std::map<std::string, std::int32_t>& store) {
    std::int32_t best = 0;
    for (int slot = 0; slot < 30; ++slot) {
        const auto found = store.find("weapondata[" + std::to_string(slot) + "]");
        if (found != store.end() && found->second >= 1 && found->second <= 33) best = std::max(best, found->second);
    }
    return best;
}

std::int32_t valueOf(const std::map<std::string, std::int32_t>& store, const std::string& key) {
    const auto found = store.find(key);
    return found == store.end() ? 0 : found->second;
}

TEST(BotRun, AFewMinutesForgeBeyondLevelThreeAndTheLastRowIsTheStoreLeft) {
    const testsupport::ScratchDir scratch;
    const bot::RunPlan p = plan(scratch, 4);
    const bot::RunOutcome outcome = bot::playRun(p);

    ASSERT_EQ(outcome.rows.size(), 4u);
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        const bot::ProgressRow& row = outcome.rows[i];
        EXPECT_EQ(row.run, "none");
        EXPECT_EQ(row.minute, static_cast<std::int64_t>(i + 1));
        EXPECT_LE(row.stamina, row.staminaMax);
        if (i > 0) {
            // A merge never lowers the best weapon, and with nothing bought gold only grows.
            EXPECT_GE(row.bestLevel, outcome.rows[i - 1].bestLevel);
            EXPECT_GT(row.gold, outcome.rows[i - 1].gold);
        }
    }
    const bot::ProgressRow& last = outcome.rows.back();
    EXPECT_GT(last.bestLevel, 3);

    const std::map<std::string, std::int32_t> store = storeAt(p.storePath);
    EXPECT_EQ(last.bestLevel, bestOnBoard(store));
    EXPECT_EQ(last.gold, valueOf(store, "savemygold"));
    EXPECT_EQ(last.stamina, valueOf(store, "savemyhp"));
    EXPECT_EQ(last.staminaMax, valueOf(store, "markethpfull"));
    EXPECT_EQ(last.staminaSeconds, valueOf(store, "markethpspeed"));
    EXPECT_EQ(last.goldBonus, valueOf(store, "marketmoneyup"));
    EXPECT_EQ(last.hammerLevel, valueOf(store, "markethammer"));
    // Level 5 came within these minutes, and the summary says when.
    ASSERT_TRUE(outcome.milestones.front().minute);
    EXPECT_LE(*outcome.milestones.front().minute, 4.0);
    EXPECT_EQ(bot::summaryLine("none", outcome.milestones).find("none: level 5 after "), 0u);
}

TEST(BotRun, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const testsupport::ScratchDir scratch;
    const bot::RunPlan firstPlan = plan(scratch, 3);
    const bot::RunOutcome first = bot::playRun(firstPlan);
    const std::map<std::string, std::int32_t> firstStore = storeAt(firstPlan.storePath);
    const bot::RunOutcome again = bot::playRun(firstPlan);
    EXPECT_EQ(first.rows, again.rows);
    EXPECT_EQ(storeAt(firstPlan.storePath), firstStore);

    // Another seed draws other places for the weapons, so other slots empty as they merge.
    const bot::RunPlan otherPlan = plan(scratch, 3, 2);
    bot::playRun(otherPlan);
    EXPECT_NE(storeAt(otherPlan.storePath), firstStore);
}

TEST(BotRun, TheNonePolicyLeavesEveryUpgradeWhereTheGameStarts) {
    const testsupport::ScratchDir scratch;
    const bot::RunOutcome outcome = bot::playRun(plan(scratch, 12));
    for (const bot::ProgressRow& row : outcome.rows) {
        EXPECT_EQ(row.purchases, 0);
        EXPECT_EQ(row.staminaMax, 5) << row.minute;
        EXPECT_EQ(row.staminaSeconds, 10) << row.minute;
        EXPECT_EQ(row.goldBonus, 0) << row.minute;
        EXPECT_EQ(row.hammerLevel, 1) << row.minute;
    }
    // Twelve minutes hold one restart, after which the store passed its check.
    EXPECT_EQ(outcome.restarts, 1);
    EXPECT_GE(outcome.rows.back().bestLevel, outcome.rows[9].bestLevel);
}

TEST(BotRun, WatchingTakesBothOffersOnceTheirWaitIsOverAndNeverTakesNone) {
    // Twelve minutes of the greedy policy end the tutorial and reach level 7, so that both offers
    // open: each one watched leaves its wait counting down in the store.
    const testsupport::ScratchDir scratch;
    for (const bot::Ads ads : {bot::Ads::Watch, bot::Ads::Never}) {
        bot::RunPlan p = plan(scratch, 12);
        p.policy = bot::Policy::Greedy;
        p.ads = ads;
        const bot::RunOutcome outcome = bot::playRun(p);
        const std::map<std::string, std::int32_t> store = storeAt(p.storePath);
        const bool watching = ads == bot::Ads::Watch;
        SCOPED_TRACE(watching ? "watch" : "never");
        ASSERT_EQ(valueOf(store, "tutorialcnt"), 100);
        ASSERT_GE(outcome.rows.back().bestLevel, 7);
        EXPECT_EQ(valueOf(store, "avgolddelay") > 0, watching) << "the gold offer";
        EXPECT_EQ(valueOf(store, "bonusdelay") > 0, watching) << "the bonus offer";
    }
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int runBot(const std::string& args, std::string* out) {
    // A cross build's tests run under an emulator, and so must the program they start.
    const std::string emulator = IRONVALE_PROGRAM_EMULATOR;
    const std::string command = (emulator.empty() ? "" : emulator + " ") + IRONVALE_BOT_PATH + " " + args + " 2>&1";
    FILE* const pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, got);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BotProgram, WritesItsFolderAndKeepsEveryRunPlayedIntoIt) {
    const testsupport::ScratchDir scratch;
    const std::string out = scratch.file("runs");
    std::string said;
    ASSERT_EQ(runBot("--hours 0.05 --policy none --out " + out, &said), 0) << said;
    EXPECT_EQ(said.find("none: level 5 after "), 0u) << said;
    ASSERT_EQ(runBot("--hours 0.05 --policy none --seed 3 --out " + out, &said), 0) << said;

    std::istringstream csv(readFile(scratch.path("runs") / "progress.csv"));
    const std::optional<std::vector<bot::ProgressRow>> rows = bot::readCsv(csv);
    ASSERT_TRUE(rows);
    EXPECT_EQ(bot::runNames(*rows), (std::vector<std::string>{"none", "none-seed=3"}));
    EXPECT_EQ(rows->size(), 6u);
    const std::string summary = readFile(scratch.path("runs") / "summary.txt");
    EXPECT_EQ(summary.find("none: "), 0u);
    EXPECT_NE(summary.find("\nnone-seed=3: "), std::string::npos);
    EXPECT_NE(readFile(scratch.path("runs") / "progress.svg").find(">none-seed=3</text>"), std::string::npos);

    said.clear();
    EXPECT_EQ(runBot("--hours 0 --out " + out, &said), 2);
    EXPECT_NE(said.find("--hours"), std::string::npos);
}

}  // namespace
