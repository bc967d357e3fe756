package com.ironvale.game;

/**
 * The back key, which the game answers itself (its exit question). From Android 13 on an app that
 * targets it hears the key through an OnBackInvokedCallback, and from Android 16 on only there: the
 * key no longer reaches onKeyUp. Older devices still send it there. Each press reaches the game
 * once, as the game's back key (the Android key code 4), whichever way it came.
 */
public final class BackKeys {
    /** The Android release that has OnBackInvokedCallback (Build.VERSION_CODES.TIRAMISU). */
    public static final int CALLBACK_SINCE = 33;
    /** Android's KeyEvent.KEYCODE_BACK. */
    public static final int KEYCODE_BACK = 4;

    /** Where a key goes: the game's key-up on its thread. */
    public interface Game {
        void keyUp(int androidKeyCode);
    }

    private final boolean callback;
    private final Game game;

    public BackKeys(int sdk, Game game) {
        this.callback = sdk >= CALLBACK_SINCE;
        this.game = game;
    }

    /** Whether the activity registers an OnBackInvokedCallback that calls {@link #backInvoked}. */
    public boolean usesCallback() {
        return callback;
    }

    /** The callback's onBackInvoked: a press of back. */
    public void backInvoked() {
        game.keyUp(KEYCODE_BACK);
    }

    /**
     * The activity's onKeyUp; true when the key is the game's to answer (the activity must not
     * close for it). A back key that comes here too where the callback hears it is not passed on
     * a second time.
     */
    public boolean keyUp(int androidKeyCode) {
        if (androidKeyCode == KEYCODE_BACK) {
            if (!callback) game.keyUp(KEYCODE_BACK);
            return true;
        }
        game.keyUp(androidKeyCode);
        return false;
    }
}
