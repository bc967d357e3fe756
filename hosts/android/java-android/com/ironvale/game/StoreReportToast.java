package com.ironvale.game;

import android.app.Activity;
import android.widget.Toast;

/** Shows each of the store's reports once over the game, as a toast in the player's language. */
final class StoreReportToast {
    // One for the process, as the store is: an activity made again shows no report twice.
    private static final StoreReports reports = new StoreReports();

    private StoreReportToast() {}

    /** After a frame, on the renderer's thread: the store's new report, if any, on the UI thread. */
    static void showNew(Activity activity) {
        final StoreReports.Notice notice = reports.next();
        if (notice == null) return;
        final int length = notice.lasting ? Toast.LENGTH_LONG : Toast.LENGTH_SHORT;
        activity.runOnUiThread(() -> Toast.makeText(activity, notice.title + "\n" + notice.text, length).show());
    }
}
