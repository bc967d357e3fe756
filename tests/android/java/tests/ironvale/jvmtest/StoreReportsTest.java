package ironvale.jvmtest;

import com.ironvale.game.IronvaleRenderer;
import com.ironvale.game.StoreReports;
import java.io.File;
import java.io.FileOutputStream;
import java.nio.charset.StandardCharsets;

/**
 * The Android host hears every report of the store, once each, as the desktop and the page do:
 * a save set aside at the start, and a deleted save written again while the game plays; each
 * titled in the player's language, the store's line whole.
 */
public final class StoreReportsTest {
    public static void main(String[] args) {
        Checks.run("StoreReportsTest", StoreReportsTest::test);
    }

    private static void test() throws Exception {
        // A name in Korean: the line must reach Java whole.
        final String path = GameDriver.storePath("저장 데이터.db");
        try (FileOutputStream damaged = new FileOutputStream(path)) {
            damaged.write("not a save at all".getBytes(StandardCharsets.UTF_8));
        }
        Checks.that(IronvaleRenderer.openStore(path), "a fresh save starts where the damaged one was");
        IronvaleRenderer.surfaceCreated();
        IronvaleRenderer.surfaceChanged(GameDriver.WIDTH, GameDriver.HEIGHT);
        Checks.that(GameDriver.frames(2), "the game runs");

        final StoreReports reports = new StoreReports();
        final StoreReports.Notice setAside = reports.next();
        Checks.that(setAside != null, "the save set aside at the start is reported");
        if (setAside != null) {
            Checks.that(setAside.text.contains("moved it to") && setAside.text.contains(path), "its line: " + setAside.text);
            Checks.that(!setAside.lasting, "a fresh save is kept: nothing lasting");
        }
        Checks.that(reports.next() == null, "a report is handed out once");

        Checks.that(new File(path).delete(), "the save deleted while the game plays");
        NativeProbe.storeSet("savemygold", 321);
        Checks.that(GameDriver.frames(2), "the game runs on");
        final StoreReports.Notice writtenAgain = reports.next();
        Checks.that(writtenAgain != null && writtenAgain.text.contains("writing every value"),
                    "the save written again is reported: " + (writtenAgain == null ? "nothing" : writtenAgain.text));
        Checks.that(reports.next() == null, "and once");

        // The titles, in the player's language; a line that is not the library's is no report.
        final String[][] titles = {
            {"ko", "1", "진행 상황이 저장되지 않습니다"}, {"ja", "1", "進行状況が保存されていません"},
            {"en", "1", "Progress is not being saved"}, {"ko", "0", "저장 데이터 알림"},
            {"ja", "0", "セーブデータについて"}, {"de", "0", "About your save"},
        };
        for (String[] title : titles) {
            final StoreReports.Notice notice = new StoreReports().next("7 " + title[1] + " the store's line", title[0]);
            Checks.that(notice != null && notice.title.equals(title[2]) && notice.lasting == title[1].equals("1")
                            && notice.text.equals("the store's line"),
                        title[0] + "/" + title[1] + ": " + (notice == null ? "nothing" : notice.title + " | " + notice.text));
        }
        Checks.that(new StoreReports().next("seven 1 text", "en") == null, "a line without a serial");
        Checks.that(new StoreReports().next(null, "en") == null, "no line");
    }
}
