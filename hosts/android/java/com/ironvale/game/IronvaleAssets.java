package com.ironvale.game;

import java.io.IOException;

/**
 * Where the game's library reads its pictures: the bytes of a named asset ("ingame/gold.png"). On a
 * phone the host activity installs a reader over the APK's assets (the AssetManager); the JVM tests
 * install one over a folder. Until one is installed every asset is missing.
 */
public final class IronvaleAssets {
    static {
        NativeLibrary.ensureLoaded();
    }

    /** Reads one asset whole. */
    public interface Reader {
        /** The asset's bytes; null or an IOException when it is missing or unreadable. */
        byte[] read(String name) throws IOException;
    }

    private static volatile Reader reader;

    private IronvaleAssets() {}

    /** Installs the reader; null leaves every asset missing. */
    public static void setReader(Reader assets) {
        reader = assets;
    }

    /** Called by the library, on the renderer's thread: the asset's bytes, or null when it cannot be read. */
    static byte[] read(String name) {
        final Reader current = reader;
        if (current == null || name == null) return null;
        try {
            return current.read(name);
        } catch (IOException missing) {
            return null;
        }
    }
}
