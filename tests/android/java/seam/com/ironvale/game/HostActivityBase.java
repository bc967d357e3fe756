package com.ironvale.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The JVM tests' stand-in for the Android side of the host activity: no window and no system
 * around it; the links the game asks to open are kept for the tests to read.
 */
public abstract class HostActivityBase {
    private static final List<String> openedLinks = new ArrayList<String>();

    static boolean openLink(String url) {
        if (url == null) return false;
        synchronized (openedLinks) {
            openedLinks.add(url);
        }
        return true;
    }

    public static List<String> openedLinks() {
        synchronized (openedLinks) {
            return new ArrayList<String>(openedLinks);
        }
    }
}
