package com.ironvale.game;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * The game's sound on a phone: effects through a SoundPool, loaded once each, and the looping
 * music through a MediaPlayer, both read from the APK's assets (which must keep their sound files
 * uncompressed, as aapt does for .mp3 by default), both marked as a game's sound. One player a
 * process ({@link #installOnce}): an activity made again finds it playing, and it is released
 * when the game is left for good. {@link IronvaleAudio} calls it one call at a time from the
 * game's thread; the music is prepared on the system's own thread and starts when ready, unless
 * paused meanwhile. A file that cannot be played is silent.
 */
final class AndroidAudioPlayer implements IronvaleAudio.Player {
    private static final int MOST_EFFECTS_AT_ONCE = 8;
    static final AudioAttributes MUSIC = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
            .build();
    private static final AudioAttributes EFFECTS = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
            .build();

    private static AndroidAudioPlayer installed;

    private final AssetManager assets;
    private final SoundPool effects;
    private final Map<String, Integer> loadedEffects = new HashMap<String, Integer>();
    private final MusicPreparation<MediaPlayer> music = new MusicPreparation<MediaPlayer>();

    private AndroidAudioPlayer(AssetManager assets) {
        this.assets = assets;
        effects = new SoundPool.Builder().setMaxStreams(MOST_EFFECTS_AT_ONCE).setAudioAttributes(EFFECTS).build();
    }

    /** Makes the process's player, over the application's assets, unless it is there already. */
    static synchronized void installOnce(AssetManager applicationAssets) {
        if (installed != null) return;
        installed = new AndroidAudioPlayer(applicationAssets);
        IronvaleAudio.setPlayer(installed);
    }

    /** The game was left for good: the player's media are given back. */
    static synchronized void releaseInstalled() {
        if (installed == null) return;
        IronvaleAudio.setPlayer(null);
        installed.release();
        installed = null;
    }

    private synchronized void release() {
        stopMusic();
        effects.release();
        loadedEffects.clear();
    }

    @Override
    public void preloadMusic(String file) {
        // The music is prepared when it is played, on the system's thread.
    }

    @Override
    public synchronized void playMusic(String file, boolean loop) {
        stopMusic();
        final MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            player.setAudioAttributes(MUSIC);
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setLooping(loop);
            // Both come on the main looper's thread (the game's thread has no looper).
            player.setOnPreparedListener(this::prepared);
            player.setOnErrorListener((failed, what, extra) -> {
                failed(failed);
                return true;
            });
            music.preparing(player);
            player.prepareAsync();  // not on the game's thread: no hitch when the music starts
        } catch (IOException | RuntimeException unplayable) {
            music.failed(player);
            player.release();
        }
    }

    private synchronized void prepared(MediaPlayer player) {
        if (music.ready(player)) player.start();
    }

    private synchronized void failed(MediaPlayer player) {
        if (music.failed(player)) player.release();
    }

    @Override
    public synchronized void stopMusic() {
        final MediaPlayer stopped = music.stop();
        if (stopped != null) stopped.release();  // valid in every state, preparing included
    }

    @Override
    public synchronized void pauseMusic() {
        final MediaPlayer player = music.current();
        if (music.pause() && player.isPlaying()) player.pause();
    }

    @Override
    public synchronized void resumeMusic() {
        final MediaPlayer player = music.current();
        if (music.resume() && !player.isPlaying()) player.start();
    }

    @Override
    public synchronized void preloadEffect(String file) {
        effectId(file);
    }

    @Override
    public synchronized int playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        final int id = effectId(file);
        if (id == 0) return 0;
        final float volume = Math.max(0f, Math.min(1f, gain));
        final float left = volume * Math.min(1f, 1f - pan), right = volume * Math.min(1f, 1f + pan);
        final float rate = Math.max(0.5f, Math.min(2f, pitch));
        return effects.play(id, left, right, 1, loop ? -1 : 0, rate);
    }

    @Override
    public synchronized void pauseAllEffects() {
        effects.autoPause();
    }

    @Override
    public synchronized void resumeAllEffects() {
        effects.autoResume();
    }

    // The pool's id of the effect, loaded on first use; 0 when it cannot be.
    private int effectId(String file) {
        final Integer known = loadedEffects.get(file);
        if (known != null) return known;
        int id = 0;
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            id = effects.load(fd, 1);
        } catch (IOException | RuntimeException missing) {
            id = 0;
        }
        loadedEffects.put(file, id);
        return id;
    }
}
