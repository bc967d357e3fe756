package ironvale.jvmtest;

import com.ironvale.game.GameFrames;
import java.util.ArrayDeque;

/**
 * The surface as GLSurfaceView is to the host, its renderer's thread being the test's: events
 * wait in a queue, and the thread runs every one of them before it renders, then renders once
 * if anyone asked since the last render, and swaps the buffer.
 */
final class QueuedSurface implements GameFrames.Surface {
    private final ArrayDeque<Runnable> events = new ArrayDeque<Runnable>();
    private final boolean watched;
    private boolean renderAsked;

    /** watched: every turn checks that nothing but a render drew onto the buffer (a read back of it). */
    QueuedSurface(boolean watched) {
        this.watched = watched;
    }

    @Override
    public void queueEvent(Runnable event) {
        events.add(event);
    }

    @Override
    public void requestRender() {
        renderAsked = true;
    }

    /**
     * One turn of the renderer's thread: the events, then the render asked for; whether it
     * rendered. The game's frames among the events must leave the surface's buffer as the last
     * swap left it: only a render draws onto it.
     */
    boolean runRendererThread(GameFrames frames) {
        while (!events.isEmpty()) events.poll().run();
        if (watched) Checks.that(NativeProbe.bufferUntouched(), "nothing but a render drew onto the surface's buffer");
        if (!renderAsked) return false;
        renderAsked = false;
        frames.render();
        NativeProbe.offscreenSwap();
        return true;
    }
}
