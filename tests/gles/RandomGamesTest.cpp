// Long random games drawn off-screen, every frame only where it changed, each compared with the
// same frame drawn whole by a renderer of its own in a context of its own: no pixel may differ.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "ForgeScripts.h"
#include "RecordedFrame.h"
#include "engine/AssetSource.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"
#include "runner/Script.h"
#include "runner/Session.h"

namespace {

using KeptPixels = engine::GlesRenderer::KeptPixels;

struct Game {
    const char* what;
    std::uint32_t seed;
    int width, height;
    KeptPixels kept;
    bool blits;       // the kept frame copied out unshaded where the context can, else drawn
    bool busyBoard;   // false: from the logo, the title and the story on a fresh store
};

const Game kGames[] = {
    {"a busy forge, the output keeping its pixels", 1, 450, 800, KeptPixels::bound, true, true},
    {"a busy forge at an uneven size, the renderer keeping the frame", 2, 333, 592, KeptPixels::own, true, true},
    {"a first game from the logo, the kept frame drawn out", 3, 360, 640, KeptPixels::own, false, false},
};

constexpr int kFramesAGame = 600;

// The next thing a player does: mostly nothing for a frame, now and then a tap anywhere (on the
// make button more often), a drag across the board, the back key, or a trip to the background.
std::string nextMove(std::mt19937& random) {
    const auto anywhere = [&](int most) { return std::to_string(std::uniform_int_distribution<int>(0, most)(random)); };
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 70) return "frames 1\n";
    if (roll < 80) return "tap " + anywhere(640) + " " + anywhere(1136) + "\nframes 1\n";
    if (roll < 88) return "tap 320 60\nframes 1\n";
    if (roll < 96) {
        std::string drag = "down " + anywhere(640) + " " + anywhere(936) + "\nframes 1\n";
        for (int step = 0; step < 6; ++step) drag += "move " + anywhere(640) + " " + anywhere(936) + "\nframes 1\n";
        return drag + "up " + anywhere(640) + " " + anywhere(936) + "\nframes 1\n";
    }
    if (roll < 99) return "key 6\nframes 1\n";
    return "background\nframes 2\nforeground\nframes 1\n";
}

// Hands every frame to two renderers, each in its own context: the one under test and one that
// draws every frame whole. Both see the same frames from the first on, so each places its
// pictures in its atlas as the other does (a smoothly sampled picture may come out a step of
// colour apart at another place).
class BothRenderers : public engine::Renderer {
public:
    BothRenderers(engine::GlesRenderer& tested, engine::EglOffscreen& testedOutput, engine::GlesRenderer& whole,
                  engine::EglOffscreen& wholeOutput)
        : tested_(tested), testedOutput_(testedOutput), whole_(whole), wholeOutput_(wholeOutput) {}

    engine::Size imageSize(const std::string& image) override { return tested_.imageSize(image); }
    void beginFrame(engine::Size designSize) override { frame_.begin(designSize); }
    void pushClip(const engine::Rect& rect) override { frame_.pushClip(rect); }
    void popClip() override { frame_.popClip(); }
    void drawSprite(const engine::SpriteDraw& sprite) override { frame_.drawSprite(sprite); }
    void endFrame() override {
        replay(whole_, wholeOutput_);
        replay(tested_, testedOutput_);  // left current: the game goes on in its context
        ++frames_;
    }
    std::uint64_t frames() const { return frames_; }

private:
    void replay(engine::GlesRenderer& renderer, engine::EglOffscreen& output) {
        ASSERT_TRUE(output.makeCurrent());
        frame_.replay(renderer);
    }

    engine::GlesRenderer& tested_;
    engine::EglOffscreen& testedOutput_;
    engine::GlesRenderer& whole_;
    engine::EglOffscreen& wholeOutput_;
    glestest::RecordedFrame frame_;
    std::uint64_t frames_ = 0;
};

// Whether the output holds exactly the frame drawn whole; says where it does not.
::testing::AssertionResult sameFrame(const engine::FramePixels& drawn, const engine::FramePixels& whole) {
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const engine::FramePixels::Rgba a = drawn.at(x, y), b = whole.at(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
                return ::testing::AssertionFailure() << "the pixel at (" << x << ", " << y << ") from the top left is "
                                                     << int(a.r) << "," << int(a.g) << "," << int(a.b) << " where "
                                                     << "the frame drawn whole has " << int(b.r) << "," << int(b.g)
                                                     << "," << int(b.b);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(RandomGames, EveryFrameDrawnWhereItChangedShowsWhatDrawingItWholeShows) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.what);
        const auto output = engine::EglOffscreen::create(game.width, game.height);
        const auto reference = engine::EglOffscreen::create(game.width, game.height);
        ASSERT_TRUE(output && reference);
        const engine::FileAssetSource assets(IRONVALE_ASSET_DIR);
        engine::GlesRenderer renderer(assets), whole(assets);
        renderer.setOutputSize(game.width, game.height);
        renderer.setKeptPixels(game.kept);
        renderer.setBlitsScaledCopies(game.blits);
        whole.setOutputSize(game.width, game.height);
        BothRenderers both(renderer, *output, whole, *reference);
        ASSERT_TRUE(output->makeCurrent());

        runner::Options options;
        options.windowWidth = game.width;
        options.windowHeight = game.height;
        options.startTime = 1700000000 + game.seed;
        options.start = game.busyBoard ? runner::Options::StartScene::Forge : runner::Options::StartScene::App;
        std::ostringstream dumps;
        runner::Session::Config config;
        config.renderer = &both;
        runner::Session session(options, dumps, config);
        if (game.busyBoard) session.run(runner::parseScript(glestest::busyBoard()));

        std::mt19937 random(game.seed);
        engine::Director* const director = engine::Director::getInstance();
        std::uint64_t compared = 0, skipped = 0;
        std::uint64_t ends = 0, drawnBefore = both.frames();
        while (compared < kFramesAGame) {
            // A tap on the leaving question's exit button ends the game: the player starts it again.
            session.run(runner::parseScript(director->isEnded() ? "restart\nframes 1\n" : nextMove(random)));
            ends += director->isEnded();
            if (both.frames() == drawnBefore) continue;  // in the background: no frame drawn
            drawnBefore = both.frames();
            skipped += !renderer.presentedLastFrame();
            const engine::FramePixels drawn = output->readPixels();
            ASSERT_TRUE(reference->makeCurrent());
            const engine::FramePixels expected = reference->readPixels();
            ASSERT_TRUE(output->makeCurrent());
            ASSERT_TRUE(sameFrame(drawn, expected)) << "frame " << session.framesRun();
            ++compared;
        }
        // The title and the story stand still between touches: those frames draw nothing.
        if (!game.busyBoard) {
            EXPECT_GT(skipped, 0u) << "frames that change nothing on the screen";
        }
        std::printf("%s: %llu frames compared, %llu of them drew nothing; the game ended %llu times\n", game.what,
                    static_cast<unsigned long long>(compared), static_cast<unsigned long long>(skipped),
                    static_cast<unsigned long long>(ends));
    }
}

}  // namespace
