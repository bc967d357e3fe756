package ironvale.jvmtest;

import com.ironvale.game.BackKeys;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Each press of back reaches the game once, on devices before and after OnBackInvokedCallback. */
public final class BackKeysTest {
    public static void main(String[] args) {
        Checks.run("BackKeysTest", BackKeysTest::test);
    }

    private static void test() {
        // sdk, whether the callback is registered, what the device sends for one press, and what
        // the activity answers to onKeyUp (the last value).
        final Object[][] cases = {
            {30, false, "keyUp", true},                // Android 11: the key comes to onKeyUp alone
            {33, true, "callback", null},              // Android 13: the callback
            {33, true, "callback+keyUp", true},        // a device that also sends the key: heard once
            {36, true, "callback", null},              // Android 16: never to onKeyUp
        };
        for (Object[] c : cases) {
            final int sdk = (Integer) c[0];
            final List<Integer> heard = new ArrayList<Integer>();
            final BackKeys keys = new BackKeys(sdk, heard::add);
            Checks.that(keys.usesCallback() == (Boolean) c[1], "API " + sdk + ": the callback is registered: " + c[1]);
            final String sent = (String) c[2];
            if (sent.contains("callback")) keys.backInvoked();
            if (sent.contains("keyUp")) {
                Checks.that(keys.keyUp(BackKeys.KEYCODE_BACK) == (Boolean) c[3], "API " + sdk + ": onKeyUp keeps the activity open");
            }
            Checks.that(heard.equals(Arrays.asList(4)), "API " + sdk + " " + sent + ": the game heard " + heard);
        }
        // Other keys go to the game as they come, and the activity handles them as usual.
        final List<Integer> heard = new ArrayList<Integer>();
        final BackKeys keys = new BackKeys(36, heard::add);
        Checks.that(!keys.keyUp(82), "the menu key is left to the activity");
        Checks.that(heard.equals(Arrays.asList(82)), "the menu key reaches the game: " + heard);
    }
}
