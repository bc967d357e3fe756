package ironvale.jvmtest;

import com.ironvale.game.GameFrames;
import com.ironvale.game.IronvaleRenderer;
import com.ironvale.game.Letterbox;
import com.ironvale.game.StoreReports;
import java.util.ArrayList;
import java.util.Collections;
import java.util.EnumMap;
import java.util.List;
import java.util.Map;

/**
 * What a frame of a forge nobody touches costs the whole process through the library, letterboxed
 * on a 20:9 surface, three ways in alternating batches, so that all are measured side by side in
 * one run: every frame drawn whole and shown (as the library once did), the frame kept and copied
 * onto a buffer shown after every frame (drawFrame, as the host did before), and the frames driven
 * as the host drives them now (GameFrames: only a frame that changed the picture renders).
 * IRONVALE_BENCH_ROUNDS sets how many rounds of batches run (a few by default, enough to see it work).
 */
public final class IdleFrameBench {
    private static final int SURFACE_WIDTH = 720, SURFACE_HEIGHT = 1500;
    private static final int BATCH_FRAMES = 120, SETTLING_FRAMES = 10;

    private enum Way { WHOLE, SHOWN_EVERY_FRAME, SHOWN_WHEN_CHANGED }

    public static void main(String[] args) {
        Checks.run("IdleFrameBench", IdleFrameBench::bench);
    }

    private static void bench() {
        OffscreenGame.begin(SURFACE_WIDTH, SURFACE_HEIGHT);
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
        final Map<Way, List<Double>> costs = new EnumMap<Way, List<Double>>(Way.class);
        for (final Way way : Way.values()) costs.put(way, new ArrayList<Double>());
        final List<Double> keptShare = new ArrayList<>();
        final int[] renders = {0};
        for (int round = 0; round < rounds; ++round) {
            for (final Way way : Way.values()) costs.get(way).add(batch(way, way == Way.SHOWN_WHEN_CHANGED ? keptShare : new ArrayList<Double>(), renders));
        }
        System.out.println(String.format("idle forge through the library, %d x %d letterboxed, ms of the whole process a frame "
                + "(medians of %d alternating batches of %d frames): drawn whole %.3f, the frame kept and shown after every frame %.3f, "
                + "shown only when it changed %.3f (%d renders in %d frames), redrawing %.1f %% of the picture in the median frame",
                SURFACE_WIDTH, SURFACE_HEIGHT, rounds, BATCH_FRAMES, median(costs.get(Way.WHOLE)),
                median(costs.get(Way.SHOWN_EVERY_FRAME)), median(costs.get(Way.SHOWN_WHEN_CHANGED)), renders[0],
                rounds * BATCH_FRAMES, 100 * median(keptShare)));
        NativeProbe.keepFrame(true);
    }

    // The process's milliseconds a frame over one batch; the frames after a change of way (the
    // first ones draw whole) are not counted.
    private static double batch(Way way, List<Double> shares, int[] renders) {
        Checks.that(NativeProbe.keepFrame(way != Way.WHOLE), "the library's renderer is the GL one");
        Checks.that(GameDriver.frames(SETTLING_FRAMES), "the forge runs");
        final QueuedSurface surface = new QueuedSurface(false);
        // After every frame the host asks the store for a new report, each way.
        final StoreReports reports = new StoreReports();
        final GameFrames frames = new GameFrames(surface, reports::next, () -> Checks.that(false, "the forge ended"));
        final long start = NativeProbe.processCpuNanos();
        for (int frame = 0; frame < BATCH_FRAMES; ++frame) {
            if (way == Way.SHOWN_WHEN_CHANGED) {
                frames.frameDue();
                if (surface.runRendererThread(frames)) ++renders[0];
            } else {
                Checks.that(GameDriver.drawFrame(), "the forge runs");
                reports.next();
            }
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
