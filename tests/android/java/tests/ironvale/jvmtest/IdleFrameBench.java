package ironvale.jvmtest;

import com.ironvale.game.IronvaleRenderer;
import com.ironvale.game.Letterbox;
import java.io.File;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * What a frame of a forge nobody touches costs the whole process through the library, letterboxed
 * on a 20:9 surface: batches of frames with the renderer keeping its frame (drawing only what
 * changed and copying the frame out) alternate with batches that draw every frame whole, as the
 * library did before, so both are measured side by side in one run. IRONVALE_BENCH_ROUNDS sets
 * how many pairs of batches run (a few by default, enough to see it work).
 */
public final class IdleFrameBench {
    private static final int SURFACE_WIDTH = 720, SURFACE_HEIGHT = 1500;
    private static final int BATCH_FRAMES = 120, SETTLING_FRAMES = 10;

    public static void main(String[] args) {
        Checks.run("IdleFrameBench", IdleFrameBench::bench);
    }

    private static void bench() {
        final File assets = OffscreenGame.begin(SURFACE_WIDTH, SURFACE_HEIGHT);
        Checks.that(IronvaleRenderer.openStore(GameDriver.storePath("idle-frames.db")), "the store opens in its file");
        // Past the tutorial and the story, stamina full, the board empty: nothing moves on it.
        NativeProbe.storeSet("storyonoff", 1);
        NativeProbe.storeSet("tutorialcnt", 100);
        NativeProbe.storeSet("markethpfull", 20);
        NativeProbe.storeSet("savemyhp", 20);
        IronvaleRenderer.surfaceCreated();
        final Letterbox box = Letterbox.fit(SURFACE_WIDTH, SURFACE_HEIGHT, 0, 0, 0, 0);
        IronvaleRenderer.pictureArea(SURFACE_WIDTH, SURFACE_HEIGHT, box.x, box.bottom, box.width, box.height);
        GameDriver.playTheOpening();
        Checks.that(GameDriver.frames(120), "the forge runs");

        final String asked = System.getenv("IRONVALE_BENCH_ROUNDS");
        final int rounds = asked != null && !asked.isEmpty() ? Integer.parseInt(asked) : 3;
        final List<Double> whole = new ArrayList<>(), kept = new ArrayList<>();
        final List<Double> keptShare = new ArrayList<>();
        for (int round = 0; round < rounds; ++round) {
            whole.add(batch(false, new ArrayList<>()));
            kept.add(batch(true, keptShare));
        }
        System.out.println(String.format("idle forge through the library, %d x %d letterboxed, ms of the whole process a frame "
                + "(medians of %d alternating batches of %d frames): drawn whole %.3f, the frame kept %.3f, "
                + "redrawing %.1f %% of the picture in the median frame", SURFACE_WIDTH, SURFACE_HEIGHT, rounds, BATCH_FRAMES,
                median(whole), median(kept), 100 * median(keptShare)));
        NativeProbe.keepFrame(true);
    }

    // The process's milliseconds a frame over one batch; the frames after a change of mode (the
    // first ones draw whole) are not counted.
    private static double batch(boolean keepFrame, List<Double> shares) {
        Checks.that(NativeProbe.keepFrame(keepFrame), "the library's renderer is the GL one");
        Checks.that(GameDriver.frames(SETTLING_FRAMES), "the forge runs");
        final long start = NativeProbe.processCpuNanos();
        for (int frame = 0; frame < BATCH_FRAMES; ++frame) {
            Checks.that(IronvaleRenderer.drawFrame(), "the forge runs");
            shares.add(NativeProbe.shareRedrawn());
        }
        return (NativeProbe.processCpuNanos() - start) / 1e6 / BATCH_FRAMES;
    }

    private static double median(List<Double> values) {
        final List<Double> sorted = new ArrayList<>(values);
        Collections.sort(sorted);
        return sorted.isEmpty() ? 0 : sorted.get(sorted.size() / 2);
    }
}
