package ironvale.jvmtest;

import com.ironvale.game.IronvaleActivity;
import com.ironvale.game.IronvaleRenderer;
import java.util.List;

/**
 * The library as the host activity drives it: loading, launch on the first surface, frames, taps
 * on the make button, the back key, pause and resume, and the calls into the host activity.
 */
public final class LifecycleTest {
    private static final RecordingAdsProvider ads = new RecordingAdsProvider();

    public static void main(String[] args) {
        Checks.run("LifecycleTest", LifecycleTest::test);
    }

    private static void test() {
        IronvaleActivity.setAdsProvider(ads);
        beforeTheFirstSurface();
        launchBuildsTheForge();
        aTapMakesAWeapon();
        pauseFreezesTheGame();
        fullScreenAdvertisementAfterTwentyClosings();
        anAdvertisementThatThrowsIsCleared();
        theDefaultProviderHasNoAdvertisements();
        theBackKey();
    }

    // Loading the library runs nothing of the game; until a usable surface arrives, nothing does.
    private static void beforeTheFirstSurface() {
        Checks.that(GameDriver.drawFrame(), "a frame before the surface is no end of the game");
        IronvaleRenderer.touchDown(0, 100, 100);
        IronvaleRenderer.touchUp(0, 100, 100);
        IronvaleRenderer.keyUp(GameDriver.KEYCODE_BACK);
        IronvaleRenderer.pause();
        IronvaleRenderer.resume();
        Checks.that(IronvaleRenderer.openStore(GameDriver.storePath("lifecycle.db")), "the store opens in its file");
        IronvaleRenderer.surfaceCreated();
        IronvaleRenderer.surfaceChanged(0, 0);
        IronvaleRenderer.surfaceChanged(-720, 1280);
        Checks.equal(0, NativeProbe.sceneCount(), "scenes before a usable surface");
        Checks.equal(0, ads.take().size(), "host calls before a usable surface");
        Checks.equal(0, NativeProbe.storeGet("markethpfull"), "the store before launch");
    }

    private static void launchBuildsTheForge() {
        IronvaleRenderer.surfaceChanged(GameDriver.WIDTH, GameDriver.HEIGHT);
        Checks.that(NativeProbe.sceneCount() >= 1, "launching on the first surface runs a scene");
        Checks.equal(0, RecordingAdsProvider.count(ads.take(), "fullads1"), "fullads1 calls before the forge");
        GameDriver.playTheOpening();
        List<RecordingAdsProvider.Call> calls = ads.take();
        Checks.equal(1, RecordingAdsProvider.count(calls, "fullads1"), "fullads1 calls when the forge is built");
        Checks.that(calls.isEmpty() || calls.get(0).thread == Thread.currentThread(),
                "the host is called on the renderer's thread");
        Checks.that(!IronvaleRenderer.openStore(GameDriver.storePath("other.db")),
                "the store is not switched once the game runs");

        final long before = NativeProbe.frames();
        Checks.that(GameDriver.frames(10), "the game runs");
        Checks.equal(before + 10, NativeProbe.frames(), "frames run by ten draws");
        Checks.equal(5, NativeProbe.storeGet("savemyhp"), "the first start's stamina");

        // A second surface size resizes; it launches nothing again.
        IronvaleRenderer.surfaceChanged(GameDriver.WIDTH, GameDriver.HEIGHT);
        Checks.equal(0, RecordingAdsProvider.count(ads.take(), "fullads1"), "fullads1 calls after a resize");
    }

    private static void aTapMakesAWeapon() {
        GameDriver.tapMake();
        Checks.equal(4, NativeProbe.storeGet("savemyhp"), "stamina after a tap on make");
        Checks.equal(1, GameDriver.slotsHolding(GameDriver.HAMMER_AT_WORK), "hammers at work after the tap");
        GameDriver.frames(300);
        Checks.equal(0, GameDriver.slotsHolding(GameDriver.HAMMER_AT_WORK), "hammers at work 300 frames later");
        Checks.equal(1, GameDriver.slotsHolding(1), "level-1 weapons made");
        Checks.equal(100, NativeProbe.storeGet("savemygold"), "gold paid for the weapon");

        // Fingers the host could not place reach nothing and break nothing.
        IronvaleRenderer.touchDown(0, Float.NaN, 100);
        IronvaleRenderer.touchUp(0, Float.POSITIVE_INFINITY, Float.NaN);
        IronvaleRenderer.touchCancel(3, GameDriver.pixelX(320), GameDriver.pixelY(60));
        Checks.equal(4, NativeProbe.storeGet("savemyhp"), "stamina after unplaceable touches");
    }

    private static void pauseFreezesTheGame() {
        GameDriver.tapMake();
        Checks.equal(1, GameDriver.slotsHolding(GameDriver.HAMMER_AT_WORK), "hammers at work before the pause");
        IronvaleRenderer.pause();
        GameDriver.frames(400);
        Checks.equal(1, GameDriver.slotsHolding(GameDriver.HAMMER_AT_WORK), "the hammer waits while paused");
        Checks.equal(3, NativeProbe.storeGet("savemyhp"), "stamina while paused");
        IronvaleRenderer.resume();
        GameDriver.frames(300);
        Checks.equal(0, GameDriver.slotsHolding(GameDriver.HAMMER_AT_WORK), "hammers at work after the resume");
        Checks.equal(2, GameDriver.slotsHolding(1), "level-1 weapons after the resume");
    }

    private static void fullScreenAdvertisementAfterTwentyClosings() {
        ads.take();
        NativeProbe.storeSet("savefulladscnt", 19);
        GameDriver.frames(2);
        Checks.equal(0, RecordingAdsProvider.count(ads.take(), "fullads2"), "fullads2 calls at 19 closings");
        NativeProbe.storeSet("savefulladscnt", 20);
        GameDriver.frames(1);
        Checks.equal(1, RecordingAdsProvider.count(ads.take(), "fullads2"), "fullads2 calls at 20 closings");
        Checks.equal(0, NativeProbe.storeGet("savefulladscnt"), "closings counted after the advertisement");
    }

    // The Java method throws: the exception is cleared and logged, the frame and the game go on.
    private static void anAdvertisementThatThrowsIsCleared() {
        ads.failShowingFullScreen = true;
        NativeProbe.storeSet("savefulladscnt", 25);
        Checks.that(GameDriver.drawFrame(), "the frame whose host call threw");
        Checks.equal(1, RecordingAdsProvider.count(ads.take(), "fullads2"), "fullads2 calls that threw");
        Checks.equal(0, NativeProbe.storeGet("savefulladscnt"), "closings counted after the failed advertisement");
        ads.failShowingFullScreen = false;
        final long before = NativeProbe.frames();
        Checks.that(GameDriver.frames(5), "the game runs on");
        Checks.equal(before + 5, NativeProbe.frames(), "frames after the failure");
    }

    // Without advertisements, a rewarded request is answered with event 3 before the call returns.
    private static void theDefaultProviderHasNoAdvertisements() {
        IronvaleActivity.setAdsProvider(null);
        final String[] requests = {"adsFunction", "adsFunction2"};
        for (String request : requests) {
            NativeProbe.storeSet("nowadsvalue", 0);
            Checks.that(NativeProbe.hostCall(request), request + " found");
            Checks.equal(99, NativeProbe.storeGet("nowadsvalue"), "nowadsvalue right after " + request);
        }
        final int closings = NativeProbe.storeGet("savefulladscnt");
        IronvaleActivity.fullads1();
        IronvaleActivity.fullads2();
        Checks.equal(closings, NativeProbe.storeGet("savefulladscnt"), "full-screen calls without advertisements");
        IronvaleActivity.setAdsProvider(ads);
    }

    // Only Android's back key is the game's back key. The bonus tutorial is asked for through the
    // store, and the forge opens it; one release of the back key closes it and locks the key for
    // three frames.
    private static void theBackKey() {
        final int showing = 2;
        final int closed = 3;
        NativeProbe.storeSet("bonustutorial", 1);
        GameDriver.frames(30);
        Checks.equal(showing, NativeProbe.storeGet("bonustutorial"), "the bonus tutorial is showing");
        final int[] otherKeys = {6, 29, 82, 0, -1};  // end call (the game's own code for back), A, menu
        for (int key : otherKeys) {
            IronvaleRenderer.keyUp(key);
            Checks.equal(0, NativeProbe.storeGet("backbuttoncnt"), "back-key lock after key " + key);
            Checks.equal(showing, NativeProbe.storeGet("bonustutorial"), "the bonus tutorial after key " + key);
        }
        IronvaleRenderer.keyUp(GameDriver.KEYCODE_BACK);
        Checks.equal(3, NativeProbe.storeGet("backbuttoncnt"), "back-key lock after the back key");
        Checks.equal(closed, NativeProbe.storeGet("bonustutorial"), "the bonus tutorial after the back key");
        GameDriver.frames(3);
        Checks.equal(0, NativeProbe.storeGet("backbuttoncnt"), "back-key lock three frames later");
    }
}
