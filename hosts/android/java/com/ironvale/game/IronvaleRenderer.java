package com.ironvale.game;

/**
 * The game's engine as the renderer's thread drives it. Every method runs the engine on the
 * calling thread, so all of them must be called on one thread, the renderer's: it becomes the
 * game's main thread. Positions are window pixels, origin at the top left.
 */
public final class IronvaleRenderer {
    static {
        NativeLibrary.ensureLoaded();
    }

    private IronvaleRenderer() {}

    /** Keeps the save store in this file (in the app's files folder); only before the first surface. */
    public static native boolean openStore(String path);

    /**
     * The store's last report when it is newer than shownSerial, as "SERIAL ONGOING TEXT", else
     * null (see StoreReports).
     */
    public static native String storeReportAfter(long shownSerial);

    /** A new rendering context exists. */
    public static native void surfaceCreated();

    /** The surface's size in pixels; the first one starts the game, later ones resize it. */
    public static native void surfaceChanged(int width, int height);

    /**
     * The same, with the picture letterboxed in an area of the surface ({@link Letterbox}: x and
     * bottom from the surface's lower left corner). Touches then come in the picture's pixels,
     * origin at its top left. An area outside the surface changes nothing.
     */
    public static native void pictureArea(int surfaceWidth, int surfaceHeight, int x, int bottom, int width, int height);

    /** Of stepFrame's outcome: the frame changed the picture, and a render must show it. */
    public static final int FRAME_CHANGED = 1;
    /** Of stepFrame's outcome: the game has ended (the activity should finish). */
    public static final int FRAME_ENDED = 2;

    /**
     * Runs one frame of the game, which draws only what changed into the frame the library keeps
     * and nothing onto the surface's buffer; its outcome holds FRAME_CHANGED and FRAME_ENDED as
     * bits (see {@link GameFrames}).
     */
    public static native int stepFrame();

    /**
     * The kept frame onto the surface's buffer, the bars around the picture cleared: what every
     * render shows, whatever asked for it (a changed frame, a new surface, the system). False when
     * no frame fits the surface as it now is (a new context, a resize, before the first frame):
     * the buffer is then cleared black.
     */
    public static native boolean showFrame();

    public static native void touchDown(int pointerId, float x, float y);

    public static native void touchMove(int pointerId, float x, float y);

    public static native void touchUp(int pointerId, float x, float y);

    public static native void touchCancel(int pointerId, float x, float y);

    /** A key was released (an android.view.KeyEvent code; the game only answers the back key). */
    public static native void keyUp(int keyCode);

    /** The activity goes to the background: the game's frames stop and the store is saved. */
    public static native void pause();

    /** The activity is back in the foreground. */
    public static native void resume();
}
