package com.ironvale.game;

import android.opengl.GLSurfaceView;
import android.view.Choreographer;

/**
 * Asks the surface for a frame only when a game frame is due ({@link FramePacer}, 60 a second),
 * at the display's refreshes. The surface renders when asked (RENDERMODE_WHEN_DIRTY), so on a
 * display of 90, 120 or 144 Hz no refresh swaps a buffer the game did not draw. Runs on the UI
 * thread, from resume to pause.
 */
final class FrameClock implements Choreographer.FrameCallback {
    private final GLSurfaceView surface;
    private final FramePacer pacer = new FramePacer(60);
    private boolean running;

    FrameClock(GLSurfaceView surface) {
        this.surface = surface;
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
        if (pacer.frameDue(frameTimeNanos)) surface.requestRender();
        Choreographer.getInstance().postFrameCallback(this);
    }
}
