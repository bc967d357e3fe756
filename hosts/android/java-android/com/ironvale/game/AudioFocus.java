package com.ironvale.game;

import android.content.Context;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;

/**
 * The sound's focus: asked for while the activity is in the foreground and given up when it
 * leaves. What becomes of it (another app takes it for a call, gives it back) goes to
 * {@link GameHolds}, which sends the game to the background and back through its one path.
 * Called on the UI thread; the changes come on it too.
 */
final class AudioFocus implements AudioManager.OnAudioFocusChangeListener {
    private final AudioManager manager;
    private final GameHolds holds;
    private AudioFocusRequest request;  // Android 8 and later

    AudioFocus(Context context, GameHolds holds) {
        this.manager = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        this.holds = holds;
    }

    /**
     * Asks for the focus, and ends a loss the game was held by whatever the answer: a refusal (a
     * call going on as the player opens the game) brings no later change to wait for, and the
     * player chose to play.
     */
    @SuppressWarnings("deprecation")  // requestAudioFocus(listener, stream, gain) before Android 8
    void request() {
        if (manager == null) {
            holds.focusChanged(GameHolds.AUDIOFOCUS_GAIN);
            return;
        }
        if (Build.VERSION.SDK_INT >= 26) {
            request = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(AndroidAudioPlayer.MUSIC)
                    .setOnAudioFocusChangeListener(this)
                    .build();
            manager.requestAudioFocus(request);
        } else {
            manager.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        }
        holds.focusChanged(GameHolds.AUDIOFOCUS_GAIN);
    }

    @SuppressWarnings("deprecation")
    void abandon() {
        if (manager == null) return;
        if (Build.VERSION.SDK_INT >= 26) {
            if (request != null) manager.abandonAudioFocusRequest(request);
            request = null;
        } else {
            manager.abandonAudioFocus(this);
        }
    }

    @Override
    public void onAudioFocusChange(int change) {
        holds.focusChanged(change);
    }
}
