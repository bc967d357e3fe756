package ironvale.jvmtest;

import com.ironvale.game.IronvaleRenderer;
import com.ironvale.game.Letterbox;
import java.io.File;

/**
 * The library draws only what changed into the frame it keeps, yet every buffer the surface shows
 * must hold the whole picture: after each frame the surface is wiped as a swap leaves it, and the
 * next frame, changed or not, must show exactly what drawing it whole shows, bars included. Here
 * on a 20:9 phone, bars above and below; KeptFramesBesideTest has them beside the picture.
 */
public final class KeptFramesTest {
    private static int surfaceWidth, surfaceHeight;

    public static void main(String[] args) {
        play("KeptFramesTest", 720, 1500);
    }

    /** The test on a surface of that size; once a process, as the frames drawn whole beside the library's. */
    static void play(String name, int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
        Checks.run(name, KeptFramesTest::test);
    }

    /** What the player does, and the frames that follow it. */
    private static final class Step {
        final String what;
        final Runnable action;
        final int frames;

        Step(String what, Runnable action, int frames) {
            this.what = what;
            this.action = action;
            this.frames = frames;
        }
    }

    private static final Step[] STEPS = {
        new Step("the logo and the title, standing still between its moves", () -> {}, GameDriver.LOGO_FRAMES + GameDriver.TITLE_READY_FRAMES),
        new Step("the title leaving for the forge", GameDriver::tapStart, GameDriver.TITLE_LEAVING_FRAMES + 30),
        new Step("a hammer at work on the make button's tap", GameDriver::tapMake, 100),
        new Step("a finger resting on the board", () -> IronvaleRenderer.touchDown(0, 100, 700), 20),
        new Step("the finger lifted", () -> IronvaleRenderer.touchUp(0, 100, 700), 60),
    };

    private static int untouched, partly;
    private static boolean differed;

    private static void test() {
        final File assets = OffscreenGame.begin(surfaceWidth, surfaceHeight);
        Checks.that(IronvaleRenderer.openStore(GameDriver.storePath("kept-frames.db")), "the store opens in its file");
        NativeProbe.storeSet("storyonoff", 1);  // the story was told before
        IronvaleRenderer.surfaceCreated();
        final Letterbox box = Letterbox.fit(surfaceWidth, surfaceHeight, 0, 0, 0, 0);
        Checks.that(box.width < surfaceWidth || box.height < surfaceHeight, "the picture leaves bars: " + box.width + " x " + box.height);
        IronvaleRenderer.pictureArea(surfaceWidth, surfaceHeight, box.x, box.bottom, box.width, box.height);
        Checks.that(NativeProbe.redrawWholeBeside(assets.getPath(), box.x, box.bottom, box.width, box.height),
                    "a second renderer draws every frame whole beside the library's");

        for (final Step step : STEPS) {
            step.action.run();
            for (int frame = 0; frame < step.frames && !differed; ++frame) showOneFrame(step.what, frame);
        }
        Checks.that(untouched > 0, "frames in which nothing changed: " + untouched);
        Checks.that(partly > 0, "frames that drew again only a part of the picture: " + partly);
    }

    private static void showOneFrame(String step, int frame) {
        Checks.that(IronvaleRenderer.drawFrame(), step + ", frame " + frame + ": the game goes on");
        final double share = NativeProbe.shareRedrawn();
        if (share == 0) ++untouched;
        if (share > 0 && share < 0.5) ++partly;
        final String difference = NativeProbe.differenceFromWholeRedraw();
        if (difference != null) {
            differed = true;  // one report: the frames after it would differ for the same reason
            Checks.that(false, String.format("%s, frame %d (%.3f of the picture drawn again): %s", step, frame, share, difference));
        }
        NativeProbe.offscreenSwap();
    }
}
