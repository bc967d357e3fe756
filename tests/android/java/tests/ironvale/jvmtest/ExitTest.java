package ironvale.jvmtest;

import com.ironvale.game.GameFrames;
import com.ironvale.game.IronvaleRenderer;

/**
 * Leaving the game from the title: the back key asks whether to leave and closes the question
 * again; only the question's exit button ends the game, and from then on the renderer's frame
 * call answers false, and every frame the host runs tells the activity to finish.
 */
public final class ExitTest {
    private static final double EXIT_X = 320;  // the exit button: 270-370 x 463-519
    private static final double EXIT_Y = 490;
    private static final int LOCK_FRAMES = 3;

    public static void main(String[] args) {
        Checks.run("ExitTest", ExitTest::test);
    }

    private static int finishes;

    private static void test() {
        final QueuedSurface surface = new QueuedSurface(false);
        final GameFrames frames = new GameFrames(surface, () -> {}, () -> ++finishes);
        GameDriver.launch("exit.db");
        Checks.that(GameDriver.frames(GameDriver.LOGO_FRAMES + 1), "the logo runs on to the title");

        IronvaleRenderer.keyUp(GameDriver.KEYCODE_BACK);
        Checks.equal(LOCK_FRAMES, NativeProbe.storeGet("backbuttoncnt"), "back-key lock after asking");
        Checks.that(GameDriver.frames(LOCK_FRAMES), "the game runs while the question is open");
        hostFrames(surface, frames, LOCK_FRAMES);
        Checks.equal(0, finishes, "frames of the open question that told the activity to finish");
        IronvaleRenderer.keyUp(GameDriver.KEYCODE_BACK);
        Checks.equal(LOCK_FRAMES, NativeProbe.storeGet("backbuttoncnt"), "back-key lock after closing the question");
        GameDriver.tap(EXIT_X, EXIT_Y);
        Checks.that(GameDriver.frames(LOCK_FRAMES), "the back key closed the question: no exit button is left");

        IronvaleRenderer.keyUp(GameDriver.KEYCODE_BACK);
        GameDriver.tap(EXIT_X, EXIT_Y);
        Checks.that(!GameDriver.drawFrame(), "the frame after the exit button reports the end");
        Checks.that(!GameDriver.drawFrame(), "every later frame reports it too");
        Checks.equal(0, NativeProbe.sceneCount(), "scenes after the end");
        hostFrames(surface, frames, 2);
        Checks.equal(2, finishes, "frames after the end that told the activity to finish");
        IronvaleRenderer.keyUp(GameDriver.KEYCODE_BACK);
        IronvaleRenderer.touchDown(0, GameDriver.pixelX(EXIT_X), GameDriver.pixelY(EXIT_Y));
        IronvaleRenderer.touchUp(0, GameDriver.pixelX(EXIT_X), GameDriver.pixelY(EXIT_Y));
        Checks.that(!GameDriver.drawFrame(), "input after the end starts nothing again");
    }

    // Frames due, run as the host runs them.
    private static void hostFrames(QueuedSurface surface, GameFrames frames, int count) {
        for (int i = 0; i < count; ++i) {
            frames.frameDue();
            surface.runRendererThread(frames);
        }
    }
}
