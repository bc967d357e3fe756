package ironvale.jvmtest;

import com.ironvale.game.HostActivityBase;
import com.ironvale.game.IronvaleActivity;
import java.util.List;
import java.util.Locale;

/**
 * The engine's calls into the host activity through real JNI, from the VM's own thread and from a
 * native thread it has never seen: lookups that fail do nothing and leave no exception pending,
 * an exception thrown by the Java method is cleared; and the device as the VM describes it.
 */
public final class HostBridgeTest {
    private static final RecordingAdsProvider ads = new RecordingAdsProvider();

    public static void main(String[] args) {
        Checks.run("HostBridgeTest", HostBridgeTest::test);
    }

    private static final class Case {
        final String method;
        final boolean found;
        final String recorded;  // what the provider records, or null

        Case(String method, boolean found, String recorded) {
            this.method = method;
            this.found = found;
            this.recorded = recorded;
        }

        @Override
        public String toString() {
            return "host method " + method;
        }
    }

    private static void test() {
        IronvaleActivity.setAdsProvider(ads);
        final Case[] cases = {
            new Case("fullads1", true, "fullads1"),
            new Case("fullads2", true, "fullads2"),
            new Case("adsFunction", true, "adsFunction"),
            new Case("adsFunction2", true, "adsFunction2"),
            new Case("fullads3", false, null),
            new Case("FULLADS1", false, null),
            new Case("openURL", false, null),          // exists, with an argument
            new Case("adsdatavalue", false, null),     // the native method, (I)I
            new Case("", false, null),
        };
        for (int round = 0; round < 2; ++round) {
            final boolean nativeThread = round == 1;
            final String where = nativeThread ? " from a native thread" : " from the VM's thread";
            for (Case c : cases) {
                final boolean found = nativeThread
                        ? NativeProbe.hostCallFromNativeThread(c.method)
                        : NativeProbe.hostCall(c.method);
                Checks.that(found == c.found, c + where + (c.found ? " is found" : " is not found"));
                final List<RecordingAdsProvider.Call> calls = ads.take();
                if (c.recorded == null) {
                    Checks.equal(0, calls.size(), "provider calls by " + c + where);
                    continue;
                }
                Checks.that(calls.size() == 1 && calls.get(0).method.equals(c.recorded),
                        c + where + " reaches the provider");
                if (calls.size() == 1) {
                    Checks.that((calls.get(0).thread == Thread.currentThread()) != nativeThread,
                            c + where + " runs on the calling thread");
                }
            }
        }

        // The method throws: the call counts as made, and the exception is cleared (and logged).
        ads.failShowingFullScreen = true;
        Checks.that(NativeProbe.hostCall("fullads2"), "a throwing fullads2 was called");
        Checks.that(NativeProbe.hostCallFromNativeThread("fullads2"),
                "a throwing fullads2 was called from a native thread");
        Checks.equal(2, RecordingAdsProvider.count(ads.take(), "fullads2"), "throwing fullads2 calls");
        ads.failShowingFullScreen = false;

        // Every native thread leaves the VM again after its call.
        final int threadsBefore = Thread.getAllStackTraces().size();
        for (int i = 0; i < 200; ++i) NativeProbe.hostCallFromNativeThread("fullads1");
        Checks.equal(200, RecordingAdsProvider.count(ads.take(), "fullads1"), "calls from 200 native threads");
        Checks.that(Thread.getAllStackTraces().size() <= threadsBefore + 2,
                "native threads are detached after their call");

        theGameOpensLinksThroughTheHost();
        theLanguageIsTheLocales();
    }

    private static void theGameOpensLinksThroughTheHost() {
        final String link = "https://example.com/forge?from=ironvale&lang=\u00e9";
        Checks.that(NativeProbe.openURL(link), "a link is opened");
        final List<String> opened = HostActivityBase.openedLinks();
        Checks.that(opened.size() == 1 && opened.get(0).equals(link),
                "the host got the link as the game gave it: " + opened);
    }

    private static void theLanguageIsTheLocales() {
        final Object[][] languages = {
            {"ko", 8}, {"ja", 9}, {"en", 0}, {"fr", 2}, {"de", 4}, {"zh", 1}, {"ru", 7}, {"pt", 0}, {"", 0},
        };
        final Locale original = Locale.getDefault();
        for (Object[] language : languages) {
            Locale.setDefault(new Locale((String) language[0], "KR"));
            Checks.equal((Integer) language[1], NativeProbe.language(),
                    "the engine's language for \"" + language[0] + "\"");
        }
        Locale.setDefault(original);
    }
}
