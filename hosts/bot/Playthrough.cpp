/*
 * Plays one run of the bot against a game session and collects what the run reports. playRun
 * loops: it looks at the forge, lets Tally note bonus times and milestones, asks the Player for
 * moves, sends them to the session and lets frames pass before the next look. Minutes, restarts
 * and the run's end are all measured by the session's frame count. Waits go through one stepping
 * lambda, so that a row is taken exactly at a minute's end. The Shopper is shared with the Player
 * by pointer and supplies the purchase count for the rows.
 */
#include "Playthrough.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "ForgeView.h"
#include "Player.h"
#include "Shopper.h"
#include "StoreCheck.h"
#include "runner/Session.h"
#include "state/SaveData.h"

namespace bot {

namespace {

constexpr std::int64_t kFramesPerMinute = 60 * 60;
constexpr std::int64_t kMinutesBetweenRestarts = 10;
constexpr std::int64_t kBaseStartTime = 1'700'000'000;
// A player looks at the board again this many frames after doing something, or after finding
// nothing to do.
constexpr std::int64_t kFramesAfterMove = 6;
constexpr std::int64_t kFramesIdle = 10;
// The game commits its store once a simulated minute instead of every frame: it plays from the
// values in memory all the same, and every restart commits at once before the store is checked.
// A commit a simulated second cost the bot more in system calls than the game's frames.
constexpr std::uint32_t kFramesPerCommit = 60 * 60;

void removeStore(const std::string& path) {
    std::error_code ignored;
    // The companions go with the main file, since SQLite could otherwise take a stale log or
    // journal for part of the fresh store. The error code keeps a failed removal from throwing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ignored);
}

// Everything a run counts as it goes, and its rows.
class Tally {
public:
    explicit Tally(const std::string& name) : name_(name) {
        for (const std::int32_t level : kMilestoneLevels) milestones_.push_back({level, std::nullopt});
    }

    // Counts a bonus time only on the change into state 1: looks that see 0, 1, 1, 0, 1 count two.
    // One look can fill several milestones, and a filled one keeps its first minute even if the
    // best level drops later.
    void look(const ForgeView& view, std::int64_t frame) {
        if (view.bonusState == 1 && lastBonusState_ != 1) ++bonusTimes_;
        lastBonusState_ = view.bonusState;
        for (Milestone& milestone : milestones_) {
            if (!milestone.minute && view.bestLevel >= milestone.level) {
                // The cast keeps the fraction: frame 11520 gives 3.2 minutes.
                milestone.minute = static_cast<double>(frame) / kFramesPerMinute;
            }
        }
    }

    // Looks at the forge anew, because a minute can end in the middle of a wait, long after the
    // loop's last look. bonusTimes_ still dates from that last look.
    ProgressRow row(std::int64_t minute, int purchases) const {
        const SaveData save;
        const ForgeView view = lookAtForge();
        ProgressRow row;
        row.run = name_;
        row.minute = minute;
        row.bestLevel = view.bestLevel;
        row.gold = view.gold;
        row.stamina = view.stamina;
        row.staminaMax = save.getmarkethpfull();
        row.staminaSeconds = save.getmarkethpspeed();
        row.goldBonus = save.getmarketmoneyup();
        row.hammerLevel = save.getmarkethammer();
        row.purchases = purchases;
        row.bonusTimes = bonusTimes_;
        return row;
    }

    const std::vector<Milestone>& milestones() const { return milestones_; }

private:
    const std::string name_;
    std::vector<Milestone> milestones_;
    std::int32_t lastBonusState_ = 0;
    std::int32_t bonusTimes_ = 0;
};

runner::Options sessionOptions(const RunPlan& plan) {
    runner::Options options;
    options.storePath = plan.storePath;
    options.startTime = startTimeFor(plan.seed);
    options.start = runner::Options::StartScene::Forge;
    options.ads = runner::Options::AdsMode::Ready;  // the bot answers as the host, when it watches
    return options;
}

bool isDrag(const Moves& moves) {
    return !moves.empty() && moves.front().kind == runner::Command::Kind::Down;
}

}  // namespace

std::int64_t startTimeFor(std::int64_t seed) { return kBaseStartTime + seed; }

// The greedy policy with advertisements and seed 3 gives "greedy-ads-seed=3". Rows, summary lines
// and store files are matched by this name, so another form would no longer replace a run's
// earlier results.
std::string runName(Policy policy, Ads ads, std::int64_t seed) {
    std::string name = policyName(policy);
    if (ads == Ads::Watch) name += "-ads";
    if (seed != 1) name += "-seed=" + std::to_string(seed);
    return name;
}

RunOutcome playRun(const RunPlan& plan) {
    // Must come before removeStore, which would turn an empty path into "-wal" and the like in the
    // working directory.
    if (plan.storePath.empty()) throw std::invalid_argument("a run needs a store file");
    removeStore(plan.storePath);

    std::ostream nowhere(nullptr);  // the bot asks for no dumps
    runner::Session::Config config;
    config.draw = false;
    config.framesPerCommit = kFramesPerCommit;
    runner::Session session(sessionOptions(plan), nowhere, config);

    // Declared before the player, which keeps a pointer to it.
    Shopper shopper(plan.policy, plan.ads);
    Player player(&shopper);
    Tally tally(plan.name);
    RunOutcome outcome;

    const std::int64_t end = plan.minutes * kFramesPerMinute;
    std::int64_t nextMinute = kFramesPerMinute;
    std::int64_t nextRestart = kMinutesBetweenRestarts * kFramesPerMinute;
    const auto now = [&] { return static_cast<std::int64_t>(session.framesRun()); };

    // Frames pass in steps that stop at every minute's end, where the row is taken, and at the
    // run's end.
    const auto advance = [&](std::int64_t frames) {
        while (frames > 0 && now() < end) {
            // The step is at least 1, as nextMinute always lies ahead here. A wait of 1800 frames
            // begun at frame 3000 runs 600, takes the row of minute 1, then runs the other 1200.
            const std::int64_t step = std::min({frames, nextMinute - now(), end - now()});
            session.run(wait(step));
            frames -= step;
            // Equality is enough because no step passes nextMinute; this relies on the frame count
            // not being carried past it outside this lambda. The run's last minute gets its row
            // too, since the test follows the step.
            if (now() == nextMinute) {
                outcome.rows.push_back(tally.row(nextMinute / kFramesPerMinute, shopper.purchases()));
                nextMinute += kFramesPerMinute;
            }
        }
    };

    while (now() < end) {
        const ForgeView view = lookAtForge();
        tally.look(view, now());
        if (view.forgeMissing) throw std::runtime_error("the game stopped after " + std::to_string(now()) + " frames");

        if (now() >= nextRestart) {
            runner::Command restart;
            restart.kind = runner::Command::Kind::Restart;
            session.run(restart);
            ++outcome.restarts;
            const std::string integrity = checkStoreIntegrity(plan.storePath);
            if (integrity != "ok") {
                throw std::runtime_error("the store failed its integrity check after restart " +
                                         std::to_string(outcome.restarts) + ": " + integrity);
            }
            // Counted from the planned time, not from now, so a restart delayed by a long wait
            // does not shift the later ones. A 60-minute run restarts five times: the sixth would
            // fall on its end.
            nextRestart += kMinutesBetweenRestarts * kFramesPerMinute;
            // The view was taken before the restart, so the board is looked at again before any
            // move.
            continue;
        }

        const Moves moves = player.next(view, now());
        for (const runner::Command& move : moves) {
            if (move.kind == runner::Command::Kind::Frames) {
                advance(move.count);
            } else {
                session.run(move);
            }
        }
        // Compared before more frames pass, so that a weapon made meanwhile does not hide a merge.
        // A drag that only spreads a pile leaves the count alone and is reported as not merged.
        if (isDrag(moves)) player.mergeResult(lookAtForge().weapons.size() < view.weapons.size());
        // Frames pass even without a move; otherwise the loop would see the same frame forever.
        advance(moves.empty() ? kFramesIdle : kFramesAfterMove);
    }
    // Catches a level reached by the last moves, after the loop's final look.
    tally.look(lookAtForge(), now());
    outcome.milestones = tally.milestones();
    return outcome;
}

std::string summaryLine(const std::string& name, const std::vector<Milestone>& milestones) {
    // mergedSummary takes the text before the first colon as the run's name, so this form must
    // stay.
    std::string line = name + ":";
    const char* separator = " ";
    for (const Milestone& milestone : milestones) {
        char part[64];
        if (milestone.minute) {
            std::snprintf(part, sizeof part, "level %d after %.1f min", milestone.level, *milestone.minute);
        } else {
            std::snprintf(part, sizeof part, "level %d not reached", milestone.level);
        }
        line += separator;
        line += part;
        separator = ", ";
    }
    return line;
}

}  // namespace bot
