package com.ironvale.game;

import android.app.Activity;
import android.graphics.Insets;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowInsetsController;

/**
 * The system's bars and the camera's cutout around the game. The bars are hidden (a swipe from
 * the edge shows them a while, over the game), the window reaches the screen's edges, and what
 * the system covers (the cutout, and the bars while they show for good) is reported as insets,
 * inside which the picture is letterboxed ({@link Letterbox}). Called on the UI thread.
 */
final class SystemBars {
    /** The pixels the system covers on each side of the surface. */
    interface Listener {
        void insetsChanged(int left, int top, int right, int bottom);
    }

    private SystemBars() {}

    @SuppressWarnings("deprecation")  // the system window insets are the only ones before Android 11
    static void listen(Activity activity, View view, Listener listener) {
        if (Build.VERSION.SDK_INT >= 30) {
            activity.getWindow().setDecorFitsSystemWindows(false);
            view.setOnApplyWindowInsetsListener((v, insets) -> {
                final Insets covered = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
                listener.insetsChanged(covered.left, covered.top, covered.right, covered.bottom);
                return insets;
            });
            return;
        }
        view.setOnApplyWindowInsetsListener((v, insets) -> {
            int left = insets.getSystemWindowInsetLeft(), top = insets.getSystemWindowInsetTop();
            int right = insets.getSystemWindowInsetRight(), bottom = insets.getSystemWindowInsetBottom();
            if (Build.VERSION.SDK_INT >= 28) {
                final DisplayCutout cutout = insets.getDisplayCutout();
                if (cutout != null) {
                    left = Math.max(left, cutout.getSafeInsetLeft());
                    top = Math.max(top, cutout.getSafeInsetTop());
                    right = Math.max(right, cutout.getSafeInsetRight());
                    bottom = Math.max(bottom, cutout.getSafeInsetBottom());
                }
            }
            listener.insetsChanged(left, top, right, bottom);
            return insets;
        });
    }

    /** Hides the bars again: on every return to the foreground, as the system shows them meanwhile. */
    @SuppressWarnings("deprecation")  // the flags are the only way before Android 11
    static void hide(Activity activity, View view) {
        if (Build.VERSION.SDK_INT >= 30) {
            final WindowInsetsController controller = activity.getWindow().getInsetsController();
            if (controller == null) return;
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
            controller.hide(WindowInsets.Type.systemBars());
            return;
        }
        view.setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
    }
}
