package com.ironvale.game;

/**
 * The game's frames as the host shows them. A frame runs on the renderer's thread when one is due,
 * queued behind the touches, keys and comings and goings sent there before it, so the game hears
 * them in the order they happened. It draws only what changed into the frame the library keeps,
 * and only a frame that changed the picture asks the surface for a render, which copies the kept
 * frame onto a buffer and swaps it: a frame that changed nothing neither copies nor swaps, and the
 * display goes on showing the buffer it has. The surface also renders for reasons of its own (a
 * new surface, a resize, the system asking for a redraw), and every render shows the kept frame.
 * Where no kept frame fits the surface (a new context, a resize), the render runs the next frame
 * of the game ahead of its time to draw the picture whole, and that frame does not run again when
 * it falls due: the game's frames stay on the clock, and no buffer shows a picture it lacks.
 */
public final class GameFrames {
    /** What the frames need of the surface: a GLSurfaceView that renders only when asked. */
    public interface Surface {
        /** Runs the event on the renderer's thread, after every event queued before it. */
        void queueEvent(Runnable event);

        /** Asks for a render on the renderer's thread ({@link #render}, then the buffer's swap). */
        void requestRender();
    }

    private final Surface surface;
    private final Runnable afterFrame;
    private final Runnable ended;
    // One event for every frame: a frame due makes no new object.
    private final Runnable step = new Runnable() {
        @Override
        public void run() {
            if (ranAhead) {
                ranAhead = false;  // it ran at a render already
                return;
            }
            if ((runFrame() & IronvaleRenderer.FRAME_CHANGED) != 0) surface.requestRender();
        }
    };
    private boolean ranAhead;  // on the renderer's thread alone

    /**
     * afterFrame runs on the renderer's thread after every frame of the game (the store's reports
     * are asked there); ended after each frame once the game has ended.
     */
    public GameFrames(Surface surface, Runnable afterFrame, Runnable ended) {
        this.surface = surface;
        this.afterFrame = afterFrame;
        this.ended = ended;
    }

    /** A frame of the game is due (the frame clock, on the UI thread). */
    public void frameDue() {
        surface.queueEvent(step);
    }

    /** On the renderer's thread, for every render: the kept frame onto the buffer about to be swapped. */
    public void render() {
        if (IronvaleRenderer.showFrame() || ranAhead) return;
        // This render is what the frame would ask for: none is asked again.
        runFrame();
        ranAhead = true;
        IronvaleRenderer.showFrame();
    }

    private int runFrame() {
        final int outcome = IronvaleRenderer.stepFrame();
        afterFrame.run();
        if ((outcome & IronvaleRenderer.FRAME_ENDED) != 0) ended.run();
        return outcome;
    }
}
