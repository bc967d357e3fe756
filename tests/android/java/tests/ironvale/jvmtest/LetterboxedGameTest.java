package ironvale.jvmtest;

import com.ironvale.game.IronvaleRenderer;
import com.ironvale.game.Letterbox;
import java.io.File;

/**
 * The game letterboxed on a surface taller than its design, as on a 20:9 phone: the library draws
 * the picture in its area alone and the bars above and below it black, and a finger on a button
 * of the picture, mapped as the host maps it, presses that button.
 */
public final class LetterboxedGameTest {
    private static final int SURFACE_WIDTH = 720, SURFACE_HEIGHT = 1500;
    private static final int BLACK = 0xFF000000;

    public static void main(String[] args) {
        Checks.run("LetterboxedGameTest", LetterboxedGameTest::test);
    }

    private static void test() {
        final File assets = OffscreenGame.begin(SURFACE_WIDTH, SURFACE_HEIGHT);
        Checks.that(IronvaleRenderer.openStore(GameDriver.storePath("letterboxed.db")), "the store opens in its file");
        NativeProbe.storeSet("storyonoff", 1);  // the story was told before
        IronvaleRenderer.surfaceCreated();

        final Letterbox box = Letterbox.fit(SURFACE_WIDTH, SURFACE_HEIGHT, 0, 0, 0, 0);
        Checks.that(box.width == GameDriver.WIDTH && Math.abs(box.height - GameDriver.HEIGHT) <= 2 && box.top > 100,
                    "the picture is about 720 x 1280 with bars above and below: " + box.width + " x " + box.height + " at " + box.top);
        IronvaleRenderer.pictureArea(SURFACE_WIDTH, SURFACE_HEIGHT, box.x, box.bottom, box.width, box.height);
        GameDriver.playTheOpening();  // its taps land on the title's start button only in the picture's pixels
        GameDriver.frames(30);
        GameDriver.tapMake();
        Checks.equal(1, GameDriver.slotsHolding(GameDriver.HAMMER_AT_WORK), "hammers at work after a tap on make");

        final int[] frame = NativeProbe.offscreenPixels();
        Checks.that(frame != null && frame.length == SURFACE_WIDTH * SURFACE_HEIGHT, "the frame reads back");
        if (frame == null) return;
        int coloured = 0, pictureCells = 0;
        int barsLit = 0;
        for (int row = 0; row < SURFACE_HEIGHT; ++row) {
            // The bars are as high above as below, so the rows' order does not matter here.
            final boolean inBar = row < box.top || row >= box.top + box.height;
            for (int column = 0; column < SURFACE_WIDTH; column += 8) {
                final int pixel = frame[row * SURFACE_WIDTH + column];
                if (inBar) {
                    if (pixel != BLACK) ++barsLit;
                } else {
                    ++pictureCells;
                    if (pixel != BLACK) ++coloured;
                }
            }
        }
        Checks.equal(0, barsLit, "pixels drawn in the bars");
        Checks.that(coloured > pictureCells / 2, "the forge fills its picture: " + coloured + " of " + pictureCells + " lit");
    }
}
