package com.ironvale.game;

import android.app.Activity;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

/**
 * The back key from Android 13 on, where it comes through an OnBackInvokedCallback (and from
 * Android 16 on only there). A class of its own, loaded only on those releases.
 */
final class BackCallback {
    private final Activity activity;
    private final OnBackInvokedCallback callback;

    private BackCallback(Activity activity, Runnable onBack) {
        this.activity = activity;
        this.callback = onBack::run;
    }

    /** Registers onBack for every press of back while the activity shows; call on Android 13 and later. */
    static BackCallback register(Activity activity, Runnable onBack) {
        final BackCallback registered = new BackCallback(activity, onBack);
        activity.getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                OnBackInvokedDispatcher.PRIORITY_DEFAULT, registered.callback);
        return registered;
    }

    void unregister() {
        activity.getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(callback);
    }
}
