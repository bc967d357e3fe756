package com.ironvale.game;

/**
 * The host activity of the game. The game's library calls its four static methods without
 * arguments, on the library's own thread: "fullads1" when the forge is built (prepare a full-screen
 * advertisement), "fullads2" (show it), "adsFunction" (a rewarded advertisement for bonus time) and
 * "adsFunction2" (one for gold). The host answers through the native method {@link #adsdatavalue}.
 *
 * <p>Advertisements come from an {@link AdsProvider}, by default one without any. Everything that
 * needs Android (the window, the surface, touches and keys) is in {@link HostActivityBase}.
 */
public class IronvaleActivity extends HostActivityBase {
    static {
        NativeLibrary.ensureLoaded();
    }

    // The events are copies of the game's protocol/HostProtocol.h, which a test compares them with.

    /** A rewarded advertisement was watched to its end. */
    public static final int EVENT_REWARD_EARNED = 1;
    /** A rewarded advertisement was closed. */
    public static final int EVENT_AD_CLOSED = 2;
    /** No rewarded advertisement can be shown. */
    public static final int EVENT_NO_AD = 3;
    /** The game's music may play again. */
    public static final int EVENT_MUSIC_MAY_PLAY = 4;
    /** The game's music must stop for a while. */
    public static final int EVENT_MUSIC_MUST_STOP = 5;

    private static volatile AdsProvider ads = new NoAdsProvider();

    /** Installs the provider of advertisements; null puts back the one without any. */
    public static void setAdsProvider(AdsProvider provider) {
        ads = provider != null ? provider : new NoAdsProvider();
    }

    public static AdsProvider adsProvider() {
        return ads;
    }

    public static void fullads1() {
        ads.prepareFullScreen();
    }

    public static void fullads2() {
        ads.showFullScreen();
    }

    public static void adsFunction() {
        ads.showRewarded(AdsProvider.Reward.BONUS_TIME);
    }

    public static void adsFunction2() {
        ads.showRewarded(AdsProvider.Reward.GOLD);
    }

    /** Opens a web address for the game (the market's and settings' links); false when nothing could. */
    public static boolean openURL(String url) {
        return openLink(url);
    }

    /**
     * Tells the game what became of an advertisement (the EVENT_ codes); callable on any thread.
     * Returns the code unchanged; codes other than 1 to 5 change nothing.
     */
    public static native int adsdatavalue(int code);
}
