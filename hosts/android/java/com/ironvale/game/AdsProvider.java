package com.ironvale.game;

/**
 * Where the host activity's advertisements come from. The game's library calls these on its own
 * thread (the renderer's), so each must return quickly and show anything on the UI thread.
 *
 * <p>What happened is reported through {@link IronvaleActivity#adsdatavalue}, from any thread:
 * {@link IronvaleActivity#EVENT_REWARD_EARNED}, {@link IronvaleActivity#EVENT_AD_CLOSED},
 * {@link IronvaleActivity#EVENT_NO_AD}, {@link IronvaleActivity#EVENT_MUSIC_MAY_PLAY} and
 * {@link IronvaleActivity#EVENT_MUSIC_MUST_STOP}.
 */
public interface AdsProvider {
    /** What a rewarded advertisement earns. */
    enum Reward { BONUS_TIME, GOLD }

    /** Prepares a full-screen advertisement; called each time the forge is built. */
    void prepareFullScreen();

    /**
     * Shows the prepared full-screen advertisement, if there is one. The game keeps its music
     * playing: send "music must stop" before and "music may play" after, if the music should pause.
     */
    void showFullScreen();

    /**
     * Starts a rewarded advertisement. When none can be shown, report "no advertisement" before
     * returning: the game reads the answer right after this call. Otherwise report, later and never
     * during this call, "reward earned" (only when it was watched to its end) and then "closed":
     * until "closed" comes, the game waits on a blank screen with its music paused.
     */
    void showRewarded(Reward reward);
}
