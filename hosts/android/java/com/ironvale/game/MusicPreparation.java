package com.ironvale.game;

/**
 * The music's player while it is prepared on another thread (the phone's MediaPlayer prepares
 * asynchronously, so the game's thread never waits for it): which player is the music now, and
 * whether it may play once ready. A pause that comes while the music is still being prepared
 * holds it when it gets ready, a resume lets it start; a player replaced or stopped meanwhile never
 * starts when it is ready at last. Its methods say what to do with the player now; they may be
 * called from the game's thread and the one that reports the player ready.
 *
 * @param <P> the player
 */
public final class MusicPreparation<P> {
    private P current;
    private boolean prepared;
    private boolean wanted;

    /** A player is being prepared for the music; it replaces any other. */
    public synchronized void preparing(P player) {
        current = player;
        prepared = false;
        wanted = true;
    }

    /** The player is ready; true when it must start now. */
    public synchronized boolean ready(P player) {
        if (player == null || player != current) return false;
        prepared = true;
        return wanted;
    }

    /** The player that is the music, ready or not; null when there is none. */
    public synchronized P current() {
        return current;
    }

    /** The music is paused; true when the player is ready and must pause now. */
    public synchronized boolean pause() {
        wanted = false;
        return current != null && prepared;
    }

    /** The music resumes; true when the player is ready and must start now. */
    public synchronized boolean resume() {
        wanted = true;
        return current != null && prepared;
    }

    /** The music stops (or its player failed): the player to release, or null when none is the music. */
    public synchronized P stop() {
        final P stopped = current;
        current = null;
        prepared = false;
        return stopped;
    }

    /** The player failed: it is the music no more. True when it was. */
    public synchronized boolean failed(P player) {
        if (player == null || player != current) return false;
        stop();
        return true;
    }
}
