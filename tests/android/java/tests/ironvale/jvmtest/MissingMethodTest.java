package ironvale.jvmtest;

import com.ironvale.game.IronvaleActivity;
import com.ironvale.game.IronvaleRenderer;

/**
 * A host activity without "fullads2" (java/without-fullads2): the forge's call to it, due after
 * twenty popup closings, does nothing and leaves no exception pending; the game runs on.
 */
public final class MissingMethodTest {
    public static void main(String[] args) {
        Checks.run("MissingMethodTest", MissingMethodTest::test);
    }

    private static int count(String method) {
        int count = 0;
        for (String call : IronvaleActivity.calls()) {
            if (call.equals(method)) ++count;
        }
        return count;
    }

    private static void test() {
        GameDriver.launch("missing-method.db");
        GameDriver.playTheOpening();
        Checks.equal(1, count("fullads1"), "fullads1 calls when the forge is built");

        NativeProbe.storeSet("savefulladscnt", 20);
        // An exception left pending would be thrown here, as the frame returns to Java.
        Checks.that(GameDriver.drawFrame(), "the frame that calls the missing fullads2");
        Checks.equal(0, NativeProbe.storeGet("savefulladscnt"), "closings counted once the forge has asked");

        final long before = NativeProbe.frames();
        Checks.that(GameDriver.frames(10), "the game runs on");
        Checks.equal(before + 10, NativeProbe.frames(), "frames after the missing call");
        Checks.that(!NativeProbe.hostCall("fullads2"), "fullads2 is not found");
        Checks.that(!NativeProbe.hostCallFromNativeThread("fullads2"),
                "fullads2 is not found from a native thread");
        Checks.that(NativeProbe.hostCall("fullads1"), "fullads1 is still found");
        Checks.equal(2, count("fullads1"), "fullads1 calls in all");
    }
}
