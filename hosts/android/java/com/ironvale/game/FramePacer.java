package com.ironvale.game;

/**
 * Keeps the game at 60 frames a second on displays that refresh faster. Every animation and timer
 * of the game counts frames, so a 120 Hz display drawing a frame at each refresh would run the
 * game twice as fast. Asked at each refresh, this says whether a game frame is due.
 */
public final class FramePacer {
    private final long intervalNanos;
    private final long earlyNanos;  // a refresh this much early still counts: refreshes jitter
    private long nextNanos;
    private boolean started;

    public FramePacer(int framesPerSecond) {
        intervalNanos = 1_000_000_000L / Math.max(1, framesPerSecond);
        earlyNanos = intervalNanos / 4;
    }

    /** Whether a game frame is due at this refresh (System.nanoTime()). */
    public boolean frameDue(long nowNanos) {
        if (!started || nowNanos - nextNanos > intervalNanos) {
            // The first frame, or one after a pause: the count starts again from now.
            started = true;
            nextNanos = nowNanos + intervalNanos;
            return true;
        }
        if (nowNanos - (nextNanos - earlyNanos) < 0) return false;
        nextNanos += intervalNanos;
        return true;
    }
}
