package ironvale.jvmtest;

import com.ironvale.game.IronvaleRenderer;
import java.io.File;

/** Drives the game as the Android renderer would: a 720 x 1280 surface, frames, fingers, keys. */
final class GameDriver {
    static final int WIDTH = 720;
    static final int HEIGHT = 1280;  // 1.78 times the width: a design area of 640 x 1136
    static final int KEYCODE_BACK = 4;
    static final int SLOTS = 30;
    static final int HAMMER_AT_WORK = 10000;

    private GameDriver() {}

    /** A fresh store file in the work folder the test runner gives. */
    static String storePath(String name) {
        final File folder = new File(System.getProperty("ironvale.workdir", System.getProperty("java.io.tmpdir")));
        return new File(folder, name).getPath();
    }

    static void launch(String storeName) {
        Checks.that(IronvaleRenderer.openStore(storePath(storeName)), "the store opens in its file");
        IronvaleRenderer.surfaceCreated();
        IronvaleRenderer.surfaceChanged(WIDTH, HEIGHT);
    }

    // The opening, in frames: the logo, the title until its start button is ready, the fade-out
    // after the start button, and the story that only a first start tells.
    static final int LOGO_FRAMES = 100;
    static final int TITLE_READY_FRAMES = 205;
    static final int TITLE_LEAVING_FRAMES = 37;
    static final int STORY_FRAMES = 584;

    /** From the logo to the forge as a player goes: the start button, and the story on a first start. */
    static void playTheOpening() {
        final boolean firstStart = NativeProbe.storeGet("storyonoff") != 1;
        Checks.that(frames(LOGO_FRAMES + TITLE_READY_FRAMES), "the logo and the title run");
        tapStart();
        Checks.that(frames(TITLE_LEAVING_FRAMES + (firstStart ? STORY_FRAMES : 0)), "the title leads to the forge");
    }

    /** The title's start button. */
    static void tapStart() {
        tap(320, 250);
    }

    /** Runs n frames; false when any of them said the game had ended. */
    static boolean frames(int n) {
        boolean running = true;
        for (int i = 0; i < n; ++i) running &= drawFrame();
        return running;
    }

    /**
     * One frame of the game shown on the surface at once, as on a surface that swaps after every
     * frame; false once the game has ended.
     */
    static boolean drawFrame() {
        final int outcome = IronvaleRenderer.stepFrame();
        IronvaleRenderer.showFrame();
        return (outcome & IronvaleRenderer.FRAME_ENDED) == 0;
    }

    // Design units (640 x 1136, origin lower left) to the surface's pixels (origin top left).
    static float pixelX(double designX) {
        return (float) (designX * WIDTH / 640.0);
    }

    static float pixelY(double designY) {
        return (float) ((1136.0 - designY) * HEIGHT / 1136.0);
    }

    static void tap(double designX, double designY) {
        IronvaleRenderer.touchDown(0, pixelX(designX), pixelY(designY));
        IronvaleRenderer.touchUp(0, pixelX(designX), pixelY(designY));
    }

    /** The make button of the forge. */
    static void tapMake() {
        tap(320, 60);
    }

    static int slotsHolding(int value) {
        int count = 0;
        for (int slot = 0; slot < SLOTS; ++slot) {
            if (NativeProbe.storeGet("weapondata[" + slot + "]") == value) ++count;
        }
        return count;
    }
}
