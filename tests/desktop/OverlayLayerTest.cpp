// The layer the advertisement stand-in paints with SDL's software renderer, shown over the frame
// through OpenGL ES 2: where it was painted, the right way up, blended by its own alpha.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "OverlayLayer.h"
#include "engine/gles/EglOffscreen.h"

namespace {

TEST(OverlayLayer, ShowsWhatWasPaintedOverTheFrameBlendedByItsAlpha) {
    const auto offscreen = engine::EglOffscreen::create(40, 20);
    ASSERT_NE(offscreen, nullptr);
    ASSERT_TRUE(offscreen->makeCurrent());
    desktop::OverlayLayer layer;
    for (int round = 0; round < 2; ++round) {  // the second reuses the layer: cleared in between
        SDL_Renderer* const painter = layer.begin(40, 20);
        ASSERT_NE(painter, nullptr);
        if (round == 0) {
            SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(painter, 255, 0, 0, 128);
            const SDL_Rect topLeft{0, 0, 10, 5};
            SDL_RenderFillRect(painter, &topLeft);
        }
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        layer.end();
        const engine::FramePixels frame = offscreen->readPixels();
        const auto painted = frame.at(2, 2), elsewhere = frame.at(30, 15);
        if (round == 0) {
            EXPECT_NEAR(painted.r, 128, 3) << "half the red";
            EXPECT_NEAR(painted.b, 127, 3) << "over half the blue below";
        } else {
            EXPECT_EQ(painted.r, 0) << "last round's painting is gone";
        }
        EXPECT_EQ(elsewhere.r, 0);
        EXPECT_EQ(elsewhere.b, 255) << "unpainted, the frame shows through";
    }
}

}  // namespace
