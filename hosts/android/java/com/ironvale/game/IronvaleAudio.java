package com.ironvale.game;

/**
 * The game's sound as the library asks for it: the looping music and the effects, named by their
 * asset paths ("sound/hammer.mp3"). The calls come from the library on any thread and go to one
 * {@link Player}: on a phone the host activity installs one over SoundPool and MediaPlayer, the JVM
 * tests one that records the calls. Until one is installed the game is silent.
 *
 * <p>The music obeys two pauses: the game's own (an advertisement, a popup) and the host's (the
 * activity in the background). It plays only when neither holds, so coming back from the
 * background never restarts music that the game had paused, and music the game starts while the
 * activity is away begins when it returns.
 */
public final class IronvaleAudio {
    static {
        NativeLibrary.ensureLoaded();
    }

    /** Plays what the game asks for. Its methods are called one at a time, never at once. */
    public interface Player {
        void preloadMusic(String file);

        void playMusic(String file, boolean loop);

        void stopMusic();

        void pauseMusic();

        void resumeMusic();

        void preloadEffect(String file);

        /** Returns an id of the sound playing, 0 when none plays. */
        int playEffect(String file, boolean loop, float pitch, float pan, float gain);

        void pauseAllEffects();

        void resumeAllEffects();
    }

    private static final Object lock = new Object();
    private static Player player;
    private static String music;        // the music the game wants, or null
    private static boolean musicLoops;
    private static boolean musicStarted;  // the player holds that music (playing or paused)
    private static boolean gamePaused;
    private static boolean hostPaused;

    private IronvaleAudio() {}

    /** Installs the player; null makes the game silent. */
    public static void setPlayer(Player newPlayer) {
        synchronized (lock) {
            player = newPlayer;
            musicStarted = false;
        }
    }

    static void preloadMusic(String file) {
        synchronized (lock) {
            if (player != null) player.preloadMusic(file);
        }
    }

    static void playMusic(String file, boolean loop) {
        synchronized (lock) {
            music = file;
            musicLoops = loop;
            gamePaused = false;
            musicStarted = false;
            startMusicIfDue();
        }
    }

    static void stopMusic() {
        synchronized (lock) {
            if (player != null && musicStarted) player.stopMusic();
            music = null;
            musicStarted = false;
        }
    }

    static void pauseMusic() {
        synchronized (lock) {
            if (player != null && musicStarted && !gamePaused && !hostPaused) player.pauseMusic();
            gamePaused = true;
        }
    }

    static void resumeMusic() {
        synchronized (lock) {
            final boolean wasHeld = gamePaused;
            gamePaused = false;
            if (wasHeld && !hostPaused) resumeOrStart();
        }
    }

    static void preloadEffect(String file) {
        synchronized (lock) {
            if (player != null) player.preloadEffect(file);
        }
    }

    static int playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        synchronized (lock) {
            // Nothing is heard from an activity in the background.
            if (player == null || hostPaused) return 0;
            return player.playEffect(file, loop, pitch, pan, gain);
        }
    }

    static void pauseAllEffects() {
        synchronized (lock) {
            if (player != null) player.pauseAllEffects();
        }
    }

    static void resumeAllEffects() {
        synchronized (lock) {
            if (player != null) player.resumeAllEffects();
        }
    }

    /** The activity went to the background (true) or came back (false); called by the library. */
    static void hostPaused(boolean paused) {
        synchronized (lock) {
            if (paused == hostPaused) return;
            hostPaused = paused;
            if (player == null) return;
            if (paused) {
                if (musicStarted && !gamePaused) player.pauseMusic();
                player.pauseAllEffects();
            } else {
                if (!gamePaused) resumeOrStart();
                player.resumeAllEffects();
            }
        }
    }

    private static void resumeOrStart() {
        if (player == null || music == null) return;
        if (musicStarted) {
            player.resumeMusic();
        } else {
            startMusicIfDue();
        }
    }

    private static void startMusicIfDue() {
        if (player == null || music == null || gamePaused || hostPaused) return;
        player.playMusic(music, musicLoops);
        musicStarted = true;
    }
}
