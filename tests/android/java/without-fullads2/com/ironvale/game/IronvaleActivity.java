package com.ironvale.game;

import java.util.ArrayList;
import java.util.List;

/**
 * A host activity that lacks "fullads2": the game's calls to it must do nothing. The other three
 * methods record that they were called.
 */
public class IronvaleActivity {
    static {
        NativeLibrary.ensureLoaded();
    }

    private static final List<String> calls = new ArrayList<String>();

    private static void record(String method) {
        synchronized (calls) {
            calls.add(method);
        }
    }

    public static List<String> calls() {
        synchronized (calls) {
            return new ArrayList<String>(calls);
        }
    }

    public static void fullads1() {
        record("fullads1");
    }

    public static void adsFunction() {
        record("adsFunction");
    }

    public static void adsFunction2() {
        record("adsFunction2");
    }

    public static native int adsdatavalue(int code);
}
