package com.ironvale.game;

import android.opengl.GLSurfaceView;
import android.view.Choreographer;

/**
 * Runs a game frame only when one is due ({@link FramePacer}, 60 a second), at the display's
 * refreshes. The surface renders only when asked (RENDERMODE_WHEN_DIRTY), which only a frame that
 * changed the picture does ({@link GameFrames}), so no refresh swaps a buffer the game did not
 * change, whether the display runs at 60, 90, 120 or 144 Hz. Runs on the UI thread, from resume
 * to pause.
 */
final class FrameClock implements Choreographer.FrameCallback {
    private final GameFrames frames;
    private final FramePacer pacer = new FramePacer(60);
    private boolean running;

    FrameClock(GLSurfaceView surface, GameFrames frames) {
        this.frames = frames;
        surface.setRenderMode(GLSurfaceView.RENDERMODE_WHEN_DIRTY);
    }

    void start() {
        if (running) return;
        running = true;
        Choreographer.getInstance().postFrameCallback(this);
    }

    void stop() {
        running = false;
        Choreographer.getInstance().removeFrameCallback(this);
    }

    @Override
    public void doFrame(long frameTimeNanos) {
        if (!running) return;
        if (pacer.frameDue(frameTimeNanos)) frames.frameDue();
        Choreographer.getInstance().postFrameCallback(this);
    }
}
