package ironvale.jvmtest;

import com.ironvale.game.IronvaleRenderer;

/**
 * Test-only window into the game's library: libironvale_jvmprobe.so reaches the engine objects
 * inside libironvale.so (the store, the director, the host bridge, the audio engine).
 */
final class NativeProbe {
    static {
        try {
            // The game's library first: the probe links against it and the VM must have loaded it.
            Class.forName(IronvaleRenderer.class.getName(), true, NativeProbe.class.getClassLoader());
        } catch (ClassNotFoundException missing) {
            throw new IllegalStateException(missing);
        }
        System.loadLibrary("ironvale_jvmprobe");
    }

    private NativeProbe() {}

    static native int storeGet(String key);

    static native void storeSet(String key, int value);

    /** Frames the director has run. */
    static native long frames();

    /** Scenes on the director's stack. */
    static native int sceneCount();

    /** The device language the engine reports to the game. */
    static native int language();

    /** The game's application object opening a link, as the market does. */
    static native boolean openURL(String url);

    /** Swaps the silent audio engine for one that counts what the music is asked to do. */
    static native void countMusic();

    static native int musicPauses();

    static native int musicResumes();

    /**
     * Makes an OpenGL ES 2 context without a window current on this thread, drawing into width x
     * height pixels that hold a colour no frame has, as offscreenSwap leaves a buffer.
     */
    static native boolean offscreenBegin(int width, int height);

    /**
     * Throws the context away and makes a new one current, as Android does to a paused app; its
     * buffer holds a colour no frame has, as offscreenSwap leaves one.
     */
    static native boolean offscreenLoseContext();

    /** The frame drawn, read back from the GPU: 0xAARRGGBB per pixel, rows top down. */
    static native int[] offscreenPixels();

    /**
     * The surface's swap: the buffer goes to the display (what differenceFromWholeRedraw reads),
     * and is cleared to a colour no frame has, as a swap leaves a buffer holding nothing of the frame before.
     */
    static native void offscreenSwap();

    /** Whether the surface's buffer holds only what offscreenSwap left in it: nothing drew onto it since. */
    static native boolean bufferUntouched();

    /** The buffer last swapped, as offscreenPixels gives a frame. */
    static native int[] shownPixels();

    /**
     * From the next frame on, draws every frame whole beside the library's renderer, on a surface of
     * the same size with the picture at (x, bottom, width, height) and black bars; once only.
     */
    static native boolean redrawWholeBeside(String assetFolder, int x, int bottom, int width, int height);

    /** The first pixel where the buffer last swapped differs from the last frame drawn whole, in words, or null where none does. */
    static native String differenceFromWholeRedraw();

    /** The share of the picture the library's renderer drew again in the last frame, 0 .. 1. */
    static native double shareRedrawn();

    /** True: the library's renderer keeps its frame and draws what changed; false: it draws every frame whole. */
    static native boolean keepFrame(boolean kept);

    /** The process's CPU time so far, all its threads, in nanoseconds. */
    static native long processCpuNanos();

    /** The design rectangle {left, bottom, right, top} of the first visible sprite showing the picture, or null. */
    static native float[] spriteBox(String image);

    /** The engine's host bridge, called on this thread. */
    static native boolean hostCall(String method);

    /** The engine's host bridge, called on a native thread the VM has not seen before. */
    static native boolean hostCallFromNativeThread(String method);
}
