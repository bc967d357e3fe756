package com.ironvale.game;

/**
 * What keeps the game in the background: the activity paused, or the sound's focus lost to
 * another app (a call, a navigation prompt, another game). The game goes to the background through
 * its one path when the first of them begins and comes back when the last ends, once each. A loss
 * that only asks the game to speak softly (ducking) is no hold: the effects are short. After a
 * lasting loss the focus comes back only when the host asks again, as it does when the activity
 * resumes.
 */
public final class GameHolds {
    /** Android's AudioManager focus changes, as OnAudioFocusChangeListener reports them. */
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;

    /** The game's background path. */
    public interface Game {
        void toBackground();
        void toForeground();
    }

    private final Game game;
    private boolean activityPaused = true;  // the activity is made paused; onResume starts it
    private boolean focusLost;
    private boolean inBackground = true;    // as the game starts: the first resume brings it forward

    public GameHolds(Game game) {
        this.game = game;
    }

    public synchronized void activityPaused(boolean paused) {
        activityPaused = paused;
        settle();
    }

    /** A change of the sound's focus (the AUDIOFOCUS_ values), or the answer to a request for it. */
    public synchronized void focusChanged(int change) {
        if (change == AUDIOFOCUS_GAIN) {
            focusLost = false;
        } else if (change == AUDIOFOCUS_LOSS || change == AUDIOFOCUS_LOSS_TRANSIENT) {
            focusLost = true;
        }
        settle();
    }

    public synchronized boolean inBackground() {
        return inBackground;
    }

    private void settle() {
        final boolean held = activityPaused || focusLost;
        if (held == inBackground) return;
        inBackground = held;
        if (held) {
            game.toBackground();
        } else {
            game.toForeground();
        }
    }
}
