package com.ironvale.game;

/** Loads the game's library, libironvale.so, once, whichever of its classes the VM meets first. */
final class NativeLibrary {
    static {
        System.loadLibrary("ironvale");
    }

    private NativeLibrary() {}

    /** Does nothing: calling it is what makes the VM run the loading above. */
    static void ensureLoaded() {}
}
