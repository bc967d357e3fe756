package ironvale.jvmtest;

import com.ironvale.game.GameFrames;
import com.ironvale.game.IronvaleRenderer;
import com.ironvale.game.Letterbox;
import java.io.File;

/**
 * The frames driven as the host drives them (GameFrames on a surface that renders only when
 * asked): a frame that changed nothing must leave the buffers unswapped, a frame that changed
 * the picture must be shown, and every buffer shown must hold exactly what drawing the frame whole
 * shows, bars included. After each swap the next buffer is wiped, as a swap leaves it, and the
 * display goes on showing the buffer last swapped. Here on a 20:9 phone, bars above and below;
 * KeptFramesBesideTest has them beside the picture.
 */
public final class KeptFramesTest {
    private static int surfaceWidth, surfaceHeight;
    private static Letterbox box;

    public static void main(String[] args) {
        play("KeptFramesTest", 720, 1500);
    }

    /** The test on a surface of that size; once a process, as the frames drawn whole beside the library's. */
    static void play(String name, int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
        Checks.run(name, KeptFramesTest::test);
    }

    private interface Happening {
        void on(QueuedSurface surface);
    }

    /** What the player or the system does, and the frames that follow it. */
    private static final class Step {
        final String what;
        final Happening happening;
        final int frames;

        Step(String what, Happening happening, int frames) {
            this.what = what;
            this.happening = happening;
            this.frames = frames;
        }
    }

    // The player's touches reach the renderer's thread as events, as the host queues them.
    private static Happening player(final Runnable touch) {
        return new Happening() {
            @Override
            public void on(QueuedSurface surface) {
                surface.queueEvent(touch);
            }
        };
    }

    private static final Happening NOTHING = new Happening() {
        @Override
        public void on(QueuedSurface surface) {}
    };

    // The system wants the window drawn again (GLSurfaceView's surfaceRedrawNeeded).
    private static final Happening REDRAW = new Happening() {
        @Override
        public void on(QueuedSurface surface) {
            surface.requestRender();
        }
    };

    // A new window surface of the same size, the context kept (the app back from the background):
    // the surface is sized again, then rendered.
    private static final Happening NEW_SURFACE = new Happening() {
        @Override
        public void on(QueuedSurface surface) {
            surface.queueEvent(KeptFramesTest::placePicture);
            surface.requestRender();
        }
    };

    private static final Step[] STEPS = {
        new Step("the logo and the title, standing still between its moves", NOTHING, GameDriver.LOGO_FRAMES + GameDriver.TITLE_READY_FRAMES),
        new Step("the title leaving for the forge", player(GameDriver::tapStart), GameDriver.TITLE_LEAVING_FRAMES + 30),
        new Step("the system asking for the forge drawn again", REDRAW, 5),
        new Step("a hammer at work on the make button's tap", player(GameDriver::tapMake), 100),
        new Step("a finger resting on the board", player(() -> IronvaleRenderer.touchDown(0, 100, 700)), 20),
        new Step("a new surface under the resting finger", NEW_SURFACE, 5),
        new Step("the finger lifted", player(() -> IronvaleRenderer.touchUp(0, 100, 700)), 60),
    };

    private static int unshown, partly;
    private static boolean differed;

    private static void placePicture() {
        IronvaleRenderer.pictureArea(surfaceWidth, surfaceHeight, box.x, box.bottom, box.width, box.height);
    }

    private static void test() {
        final File assets = OffscreenGame.begin(surfaceWidth, surfaceHeight);
        Checks.that(IronvaleRenderer.openStore(GameDriver.storePath("kept-frames.db")), "the store opens in its file");
        NativeProbe.storeSet("storyonoff", 1);  // the story was told before
        IronvaleRenderer.surfaceCreated();
        box = Letterbox.fit(surfaceWidth, surfaceHeight, 0, 0, 0, 0);
        Checks.that(box.width < surfaceWidth || box.height < surfaceHeight, "the picture leaves bars: " + box.width + " x " + box.height);
        placePicture();
        Checks.that(NativeProbe.redrawWholeBeside(assets.getPath(), box.x, box.bottom, box.width, box.height),
                    "a second renderer draws every frame whole beside the library's");

        final QueuedSurface surface = new QueuedSurface(true);
        final GameFrames frames = new GameFrames(surface, () -> {}, () -> Checks.that(false, "the game ended"));
        for (final Step step : STEPS) {
            step.happening.on(surface);
            // What the step itself asks of the renderer's thread, before the next frame is due: a
            // render of the frame kept, which runs no frame of the game.
            final long before = NativeProbe.frames();
            if (surface.runRendererThread(frames)) {
                compareShown(step.what + ", the render it asked for");
                Checks.equal(before, NativeProbe.frames(), step.what + ": frames run by the render it asked for");
            }
            for (int frame = 0; frame < step.frames && !differed; ++frame) showOneFrame(surface, frames, step.what, frame);
        }
        Checks.that(unshown > 0, "frames in which nothing changed, and no buffer was swapped: " + unshown);
        Checks.that(partly > 0, "frames that drew again only a part of the picture: " + partly);
        if (!differed) aLostContext(surface, frames);
        if (!differed) aPictureMovedThenResized(surface, frames);
    }

    // A frame due, as the frame clock sends it; then the renderer's thread as the surface runs it.
    private static void showOneFrame(QueuedSurface surface, GameFrames frames, String step, int frame) {
        frames.frameDue();
        final boolean rendered = surface.runRendererThread(frames);
        final double share = NativeProbe.shareRedrawn();
        if (share == 0 && !rendered) ++unshown;
        if (share > 0 && share < 0.5) ++partly;
        if (share == 0 && rendered) {
            differed = true;
            Checks.that(false, step + ", frame " + frame + ": a frame that changed nothing swapped a buffer");
        }
        compareShown(String.format("%s, frame %d (%.3f of the picture drawn again)", step, frame, share));
    }

    private static void compareShown(String what) {
        final String difference = NativeProbe.differenceFromWholeRedraw();
        if (difference == null) return;
        differed = true;  // one report: the frames after it would differ for the same reason
        Checks.that(false, what + ": " + difference);
    }

    // The context goes with the surface (Android drops it from a paused app), and with it the
    // kept frame: the render of the new surface runs the frame due next ahead of its time and
    // shows the picture drawn whole, where a buffer would otherwise be black; that frame does not
    // run again when it falls due, and the one after runs as ever. (The pictures are read again
    // into a new atlas, in the order this frame draws them, so a smoothly sampled one may come out
    // a step of colour from the frame drawn whole: the buffer is checked for the wiped buffer's
    // colour and the bars' black rather than compared pixel for pixel.)
    private static void aLostContext(QueuedSurface surface, GameFrames frames) {
        Checks.that(NativeProbe.offscreenLoseContext(), "a new context");
        surface.queueEvent(IronvaleRenderer::surfaceCreated);
        surface.queueEvent(KeptFramesTest::placePicture);
        surface.requestRender();
        final long before = NativeProbe.frames();
        Checks.that(surface.runRendererThread(frames), "the new surface renders");
        Checks.equal(before + 1, NativeProbe.frames(), "frames run by the new surface's render");
        Checks.that(NativeProbe.shareRedrawn() == 1, "the frame in the new context draws the whole picture");
        Checks.equal(0, pixelsOf(WIPED), "pixels of the wiped buffer left on the new surface's first buffer");
        final int bars = surfaceWidth * surfaceHeight - box.width * box.height;
        Checks.that(pixelsOf(BLACK) >= bars, "the bars are black on the new surface's first buffer");
        frames.frameDue();
        Checks.that(!surface.runRendererThread(frames), "the frame that ran ahead asks for no render when due");
        Checks.equal(before + 1, NativeProbe.frames(), "frames run once the frame that ran ahead fell due");
        frames.frameDue();
        surface.runRendererThread(frames);
        Checks.equal(before + 2, NativeProbe.frames(), "frames run once the next fell due");
    }

    // The insets move the picture on the surface at its size: the render copies the frame it keeps
    // to the new place, pixel for pixel what the display showed there before, and runs no frame.
    // Then they shrink it: no kept frame fits, and the render runs the frame due next to draw it.
    private static void aPictureMovedThenResized(QueuedSurface surface, GameFrames frames) {
        final int[] before = NativeProbe.shownPixels();
        final int dx = box.x / 2, dy = box.x > 0 ? 0 : box.bottom / 2;  // towards the lower left
        Checks.that(dx > 0 || dy > 0, "room to move the picture");
        surface.queueEvent(() -> IronvaleRenderer.pictureArea(surfaceWidth, surfaceHeight, box.x - dx, box.bottom - dy, box.width, box.height));
        surface.requestRender();
        final long frameCount = NativeProbe.frames();
        Checks.that(surface.runRendererThread(frames), "the moved picture renders");
        Checks.equal(frameCount, NativeProbe.frames(), "frames run by the moved picture's render");
        final int[] after = NativeProbe.shownPixels();
        final int top = surfaceHeight - box.bottom - box.height;  // rows run top down
        int moved = 0;
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                final int was = before[(top + y) * surfaceWidth + box.x + x];
                moved += after[(top + dy + y) * surfaceWidth + box.x - dx + x] == was ? 0 : 1;
            }
        }
        Checks.equal(0, moved, "pixels of the moved picture unlike the picture shown before");
        Checks.that(pixelsOf(BLACK) >= surfaceWidth * surfaceHeight - box.width * box.height, "the bars are black around the moved picture");

        final Letterbox smaller = Letterbox.fit(surfaceWidth, surfaceHeight, 0, surfaceHeight / 4, 0, 0);
        Checks.that(smaller.width * smaller.height < box.width * box.height, "the insets shrink the picture: " + smaller.width + " x " + smaller.height);
        surface.queueEvent(() -> IronvaleRenderer.pictureArea(surfaceWidth, surfaceHeight, smaller.x, smaller.bottom, smaller.width, smaller.height));
        surface.requestRender();
        Checks.that(surface.runRendererThread(frames), "the smaller picture renders");
        Checks.equal(frameCount + 1, NativeProbe.frames(), "frames run by the smaller picture's render");
        Checks.equal(0, pixelsOf(WIPED), "pixels of the wiped buffer left around the smaller picture");
        Checks.that(pixelsOf(BLACK) >= surfaceWidth * surfaceHeight - smaller.width * smaller.height, "the bars are black around the smaller picture");
    }

    private static final int BLACK = 0xff000000, WIPED = 0xffff00ff;  // as NativeProbe.offscreenSwap leaves a buffer

    // The pixels of that colour in the buffer last swapped.
    private static int pixelsOf(int colour) {
        int count = 0;
        for (final int pixel : NativeProbe.shownPixels()) count += pixel == colour ? 1 : 0;
        return count;
    }
}
