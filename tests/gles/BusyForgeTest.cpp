// A busy forge drawn by the OpenGL ES 2 renderer off-screen: thirty working hammers, their puffs
// and the rising gold go to the GPU in a handful of draw calls, not one per sprite, from its very
// first frame (which uploads every picture) on.

#include <gtest/gtest.h>

#include <sstream>

#include "ForgeScripts.h"
#include "engine/AssetSource.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"
#include "runner/Script.h"
#include "runner/Session.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

TEST(BusyForge, IsDrawnInAHandfulOfDrawCalls) {
    const auto offscreen = engine::EglOffscreen::create(kWidth, kHeight);
    ASSERT_NE(offscreen, nullptr);
    ASSERT_TRUE(offscreen->makeCurrent());
    const engine::FileAssetSource assets(IRONVALE_ASSET_DIR);
    engine::GlesRenderer renderer(assets);
    renderer.setOutputSize(kWidth, kHeight);

    runner::Options options;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.startTime = 1700000000;
    options.start = runner::Options::StartScene::Forge;
    std::ostringstream dumps;
    runner::Session::Config config;
    config.renderer = &renderer;
    runner::Session session(options, dumps, config);
    session.run(runner::parseScript(glestest::busyBoard()));
    std::size_t mostCalls = 0, fewestSprites = SIZE_MAX;
    // A whole round: the hammers swing, then the weapons come out with their puffs and gold.
    for (int frame = 0; frame < 360; ++frame) {
        session.run(runner::parseScript("frames 1\n"));
        mostCalls = std::max(mostCalls, renderer.drawCallsLastFrame());
        fewestSprites = std::min(fewestSprites, renderer.spritesLastFrame());
    }
    EXPECT_GE(fewestSprites, 40u) << "a busy forge shows every slot's hammer";
    // The hammers, digits and icons share an atlas page; the backdrops and the make button are
    // pictures of their own.
    EXPECT_LE(mostCalls, 8u);
}

}  // namespace
