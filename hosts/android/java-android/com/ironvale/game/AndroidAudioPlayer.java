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
 * uncompressed, as aapt does for .mp3 by default). {@link IronvaleAudio} calls it one call at a
 * time; a file that cannot be played is silent.
 */
final class AndroidAudioPlayer implements IronvaleAudio.Player {
    private static final int MOST_EFFECTS_AT_ONCE = 8;

    private final AssetManager assets;
    private final SoundPool effects;
    private final Map<String, Integer> loadedEffects = new HashMap<String, Integer>();
    private MediaPlayer music;

    AndroidAudioPlayer(AssetManager assets) {
        this.assets = assets;
        final AudioAttributes game = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        effects = new SoundPool.Builder().setMaxStreams(MOST_EFFECTS_AT_ONCE).setAudioAttributes(game).build();
    }

    @Override
    public void preloadMusic(String file) {
        // MediaPlayer reads the file as it plays: nothing to prepare ahead.
    }

    @Override
    public void playMusic(String file, boolean loop) {
        stopMusic();
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            final MediaPlayer player = new MediaPlayer();
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setLooping(loop);
            player.prepare();
            player.start();
            music = player;
        } catch (IOException | RuntimeException unplayable) {
            music = null;
        }
    }

    @Override
    public void stopMusic() {
        if (music == null) return;
        music.stop();
        music.release();
        music = null;
    }

    @Override
    public void pauseMusic() {
        if (music != null && music.isPlaying()) music.pause();
    }

    @Override
    public void resumeMusic() {
        if (music != null && !music.isPlaying()) music.start();
    }

    @Override
    public void preloadEffect(String file) {
        effectId(file);
    }

    @Override
    public int playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        final int id = effectId(file);
        if (id == 0) return 0;
        final float volume = Math.max(0f, Math.min(1f, gain));
        final float left = volume * Math.min(1f, 1f - pan), right = volume * Math.min(1f, 1f + pan);
        final float rate = Math.max(0.5f, Math.min(2f, pitch));
        return effects.play(id, left, right, 1, loop ? -1 : 0, rate);
    }

    @Override
    public void pauseAllEffects() {
        effects.autoPause();
    }

    @Override
    public void resumeAllEffects() {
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
