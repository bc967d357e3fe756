package ironvale.jvmtest;

import com.ironvale.game.IronvaleActivity;
import com.ironvale.game.IronvaleRenderer;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;

/**
 * The host's callback adsdatavalue from a second Java thread, thousands of times, while the
 * renderer's thread runs frames: every code comes back unchanged, codes outside 1 to 5 change
 * nothing, and the store ends as the events leave it.
 */
public final class CallbackThreadsTest {
    private static final String[] CALLBACK_KEYS = {
        "whatads", "marketbonuscnt", "bonusdelay", "avgoldonoff", "avgolddelay", "goldnew", "adsSceneonoff",
        "nowadsvalue",
    };
    // Frames drawn so far, as the callback thread may read them (the director's count is the renderer's).
    private static final AtomicLong framesDrawn = new AtomicLong();

    public static void main(String[] args) {
        Checks.run("CallbackThreadsTest", CallbackThreadsTest::test);
    }

    private interface Calls {
        void run(AtomicInteger wrongReturns);
    }

    private static void test() throws InterruptedException {
        NativeProbe.countMusic();
        GameDriver.launch("callback-threads.db");
        GameDriver.playTheOpening();
        NativeProbe.storeSet("backgroundsoundonoff", 1);  // music on: events 4 and 5 reach the audio engine
        Checks.that(GameDriver.frames(10), "the game runs");
        codesOutsideOneToFiveChangeNothing();
        everyCodeAgainstTheFrames();
    }

    // Runs the calls on a thread of their own while this thread, the renderer's, runs frames.
    private static long whileFramesRun(final Calls calls) throws InterruptedException {
        final AtomicInteger wrongReturns = new AtomicInteger();
        final AtomicReference<Throwable> failure = new AtomicReference<Throwable>();
        final Thread host = new Thread(new Runnable() {
            @Override
            public void run() {
                try {
                    calls.run(wrongReturns);
                } catch (Throwable thrown) {
                    failure.set(thrown);
                }
            }
        }, "host-callbacks");
        final long before = NativeProbe.frames();
        host.start();
        boolean running = true;
        while (host.isAlive()) {
            running &= GameDriver.drawFrame();
            framesDrawn.incrementAndGet();
        }
        host.join();
        Checks.that(failure.get() == null, "the callback thread threw " + failure.get());
        Checks.equal(0, wrongReturns.get(), "codes that came back changed");
        Checks.that(running, "the game ran through the callbacks");
        return NativeProbe.frames() - before;
    }

    // Makes the callback thread wait for the next frame now and then, so the two really interleave.
    private static void awaitAFrame() {
        final long seen = framesDrawn.get();
        while (framesDrawn.get() == seen) Thread.yield();
    }

    private static void codesOutsideOneToFiveChangeNothing() throws InterruptedException {
        // An offer in progress, a scene up and a stale answer: codes 1, 2 and 3 would each change one.
        NativeProbe.storeSet("whatads", 1);
        NativeProbe.storeSet("adsSceneonoff", 1);
        NativeProbe.storeSet("nowadsvalue", 7);
        final int[] before = storeValues();
        final int pauses = NativeProbe.musicPauses();
        final int resumes = NativeProbe.musicResumes();
        final int[] codes = {-1, 0, 6, 7, 8, 99, -99, Integer.MIN_VALUE, Integer.MAX_VALUE};

        final long frames = whileFramesRun(new Calls() {
            @Override
            public void run(AtomicInteger wrongReturns) {
                for (int round = 0; round < 1000; ++round) {
                    for (int code : codes) {
                        if (IronvaleActivity.adsdatavalue(code) != code) wrongReturns.incrementAndGet();
                    }
                    if (round % 10 == 0) awaitAFrame();
                }
            }
        });
        Checks.that(frames >= 100, "frames ran beside the callbacks: " + frames);
        final int[] after = storeValues();
        for (int i = 0; i < CALLBACK_KEYS.length; ++i) {
            Checks.equal(before[i], after[i], "\"" + CALLBACK_KEYS[i] + "\" after codes outside 1 to 5");
        }
        Checks.equal(pauses, NativeProbe.musicPauses(), "music pauses after codes outside 1 to 5");
        Checks.equal(resumes, NativeProbe.musicResumes(), "music resumes after codes outside 1 to 5");
    }

    // Each round is one offer, as the market would make it (alternately bonus time and gold),
    // followed by every code from -1 to 7.
    private static void everyCodeAgainstTheFrames() throws InterruptedException {
        final int rounds = 1000;
        final int bonusDelay = NativeProbe.storeGet("bonusdelay");
        final int goldDelay = NativeProbe.storeGet("avgolddelay");
        final int pauses = NativeProbe.musicPauses();
        final int resumes = NativeProbe.musicResumes();

        final long frames = whileFramesRun(new Calls() {
            @Override
            public void run(AtomicInteger wrongReturns) {
                for (int round = 0; round < rounds; ++round) {
                    NativeProbe.storeSet("whatads", round % 2 == 0 ? 1 : 2);
                    for (int code = -1; code <= 7; ++code) {
                        if (IronvaleActivity.adsdatavalue(code) != code) wrongReturns.incrementAndGet();
                    }
                    if (round % 10 == 0) awaitAFrame();
                }
            }
        });
        Checks.that(frames >= 100, "frames ran beside the callbacks: " + frames);

        // Event 1 granted each round's reward once; event 2 then closed the offer; event 3 answered.
        Checks.equal(0, NativeProbe.storeGet("whatads"), "\"whatads\" after the last close");
        Checks.equal(0, NativeProbe.storeGet("adsSceneonoff"), "\"adsSceneonoff\" after the last close");
        Checks.equal(99, NativeProbe.storeGet("nowadsvalue"), "\"nowadsvalue\" after event 3");
        Checks.that(NativeProbe.storeGet("avgoldonoff") != 0, "the gold reward is due");
        // The cooldowns rose by every reward (none lost to the forge's own adds) and fell by one
        // a second of frames run.
        final long seconds = frames / 60 + 1;
        checkWithin(NativeProbe.storeGet("bonusdelay"), bonusDelay + 306L * rounds / 2, seconds, "\"bonusdelay\"");
        checkWithin(NativeProbe.storeGet("avgolddelay"), goldDelay + 300L * rounds / 2, seconds, "\"avgolddelay\"");
        Checks.equal(pauses + rounds, NativeProbe.musicPauses(), "music pauses: one per event 5");
        Checks.equal(resumes + rounds, NativeProbe.musicResumes(), "music resumes: one per event 4");
    }

    private static void checkWithin(long actual, long granted, long seconds, String what) {
        Checks.that(actual <= granted && actual >= granted - seconds,
                what + ": " + actual + ", expected " + granted + " less at most " + seconds + " seconds");
    }

    private static int[] storeValues() {
        final int[] values = new int[CALLBACK_KEYS.length];
        for (int i = 0; i < CALLBACK_KEYS.length; ++i) values[i] = NativeProbe.storeGet(CALLBACK_KEYS[i]);
        return values;
    }
}
