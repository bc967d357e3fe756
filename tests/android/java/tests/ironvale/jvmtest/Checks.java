package ironvale.jvmtest;

/** The tests' assertions: each failure is printed; the run's exit status says whether any failed. */
final class Checks {
    private static int failures;

    private Checks() {}

    static synchronized void that(boolean holds, String what) {
        if (holds) return;
        ++failures;
        System.out.println("FAILED: " + what);
    }

    static void equal(long expected, long actual, String what) {
        that(expected == actual, what + ": expected " + expected + ", got " + actual);
    }

    interface Body {
        void run() throws Exception;
    }

    /**
     * Runs a test's body; the run exits with 1 when it threw or a check failed. A passing run simply
     * returns from main: the VM then shuts down on the launcher's thread, after this one ended,
     * rather than on a thread of its own while this one may still be inside the library.
     */
    static void run(String name, Body body) {
        try {
            body.run();
        } catch (Throwable thrown) {
            thrown.printStackTrace(System.out);
            that(false, name + " threw " + thrown);
        }
        synchronized (Checks.class) {
            System.out.println(name + (failures == 0 ? ": passed" : ": " + failures + " failed"));
            System.out.flush();
            if (failures != 0) System.exit(1);
        }
    }
}
