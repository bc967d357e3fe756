package ironvale.jvmtest;

import com.ironvale.game.FramePacer;

/** The Android renderer keeps the game at 60 frames a second whatever the display's refresh rate. */
public final class FramePacerTest {
    private static final long SECOND = 1_000_000_000L;

    public static void main(String[] args) {
        Checks.run("FramePacerTest", FramePacerTest::test);
    }

    // Game frames over `seconds` of refreshes at `hertz`, each refresh up to 1 ms late or early.
    private static int framesAt(FramePacer pacer, double hertz, double seconds, long startNanos) {
        long seed = 12345;
        int frames = 0;
        final long refreshes = Math.round(hertz * seconds);
        for (long i = 0; i < refreshes; ++i) {
            seed = seed * 6364136223846793005L + 1442695040888963407L;
            final long jitter = (seed >>> 33) % 2_000_000L - 1_000_000L;
            final long now = startNanos + Math.round(i * SECOND / hertz) + jitter;
            if (pacer.frameDue(now)) ++frames;
        }
        return frames;
    }

    private static void test() {
        final double[] fastDisplays = {60, 72, 90, 120, 144, 240};
        for (double hertz : fastDisplays) {
            final int frames = framesAt(new FramePacer(60), hertz, 10, 5 * SECOND);
            Checks.that(frames >= 597 && frames <= 603, "game frames in 10 s at " + hertz + " Hz: " + frames);
        }
        // A display slower than the game: every refresh is a frame, and no catching up in bursts.
        Checks.equal(300, framesAt(new FramePacer(60), 30, 10, 0), "game frames in 10 s at 30 Hz");

        // After the app was away, the pace starts again instead of running the missed frames.
        final FramePacer pacer = new FramePacer(60);
        framesAt(pacer, 120, 1, 0);
        final int afterPause = framesAt(pacer, 120, 1, 60 * SECOND);
        Checks.that(afterPause >= 59 && afterPause <= 61, "game frames in the second after a pause: " + afterPause);
    }
}
