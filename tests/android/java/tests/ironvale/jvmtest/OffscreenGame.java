package ironvale.jvmtest;

import com.ironvale.game.IronvaleAssets;
import java.io.File;
import java.nio.file.Files;

/** The library drawing for a test without a window: the build's assets and a GPU context. */
final class OffscreenGame {
    private OffscreenGame() {}

    /**
     * The library reads the build's generated assets (as it would the APK's) and draws on an
     * off-screen OpenGL ES 2 context of width x height; returns the assets' folder.
     */
    static File begin(int width, int height) {
        final File assets = new File(System.getProperty("ironvale.assets"));
        IronvaleAssets.setReader(name -> Files.readAllBytes(new File(assets, name).toPath()));
        Checks.that(NativeProbe.offscreenBegin(width, height), "an OpenGL ES 2 context without a window");
        return assets;
    }
}
