package com.ironvale.game;

import java.util.Locale;

/**
 * What the save store reports to the player on the phone, as the desktop and the page show it:
 * a save set aside, progress that cannot be saved, saving that works again, a deleted save
 * written again. Each report is handed out once, titled in the player's language (Korean and
 * Japanese for those device languages, else English; the report itself is the store's own line).
 * Asked on the renderer's thread after each frame; asking costs nothing while nothing is new.
 */
public final class StoreReports {
    /** One report as the player sees it. */
    public static final class Notice {
        public final String title;
        public final String text;
        public final boolean lasting;  // progress is not being saved until a later report says so

        Notice(String title, String text, boolean lasting) {
            this.title = title;
            this.text = text;
            this.lasting = lasting;
        }
    }

    private long shownSerial;

    /** The report the store made since the last one handed out, or null. */
    public Notice next() {
        return next(IronvaleRenderer.storeReportAfter(shownSerial), Locale.getDefault().getLanguage());
    }

    /** The same from the library's line ("SERIAL ONGOING TEXT") and a language code. */
    public Notice next(String line, String language) {
        if (line == null) return null;
        final int first = line.indexOf(' ');
        final int second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        if (second < 0) return null;
        final long serial;
        try {
            serial = Long.parseLong(line.substring(0, first));
        } catch (NumberFormatException notASerial) {
            return null;
        }
        if (serial <= shownSerial) return null;
        shownSerial = serial;
        final boolean lasting = line.charAt(first + 1) == '1';
        return new Notice(title(lasting, language), line.substring(second + 1), lasting);
    }

    static String title(boolean lasting, String language) {
        if ("ko".equals(language)) return lasting ? "진행 상황이 저장되지 않습니다" : "저장 데이터 알림";
        if ("ja".equals(language)) return lasting ? "進行状況が保存されていません" : "セーブデータについて";
        return lasting ? "Progress is not being saved" : "About your save";
    }
}
