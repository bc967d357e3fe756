package ironvale.jvmtest;

import com.ironvale.game.IronvaleAudio;
import com.ironvale.game.IronvaleRenderer;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * The game seen and heard through the Java host: the pictures come through the host's asset
 * reader (here a folder of the generated assets) and are drawn by the library's OpenGL ES 2
 * renderer into a context without a window, read back from the GPU; the sound goes through the
 * host's audio class (here one that records its calls); the music is held while the activity is
 * in the background; and a context lost while paused is drawn again from the assets.
 */
public final class RenderedGameTest {
    private static final RecordingAudioPlayer audio = new RecordingAudioPlayer();
    private static File assets;

    public static void main(String[] args) {
        Checks.run("RenderedGameTest", RenderedGameTest::test);
    }

    private static void test() throws IOException {
        IronvaleAudio.setPlayer(audio);
        assets = OffscreenGame.begin(GameDriver.WIDTH, GameDriver.HEIGHT);
        Checks.that(IronvaleRenderer.openStore(GameDriver.storePath("rendered.db")), "the store opens in its file");
        NativeProbe.storeSet("backgroundsoundonoff", 1);
        NativeProbe.storeSet("effectsoundonoff", 1);
        NativeProbe.storeSet("storyonoff", 1);  // the story was told before
        IronvaleRenderer.surfaceCreated();
        IronvaleRenderer.surfaceChanged(GameDriver.WIDTH, GameDriver.HEIGHT);
        GameDriver.playTheOpening();
        GameDriver.frames(30);  // the forge fades in

        theForgeIsDrawn("the first frames");
        Checks.that(audio.take().contains("playMusic sound/gamebackground.mp3 looped"), "the music plays, looped");
        aLostContextIsDrawnAgain();
        makePlaysTheHammer();
        theBackgroundHoldsTheSound();
    }

    private static String makeButton() {
        final int language = NativeProbe.language();
        return "ingame/" + (language == 8 ? "" : language == 9 ? "jap" : "eng") + "makebutton1.png";
    }

    private static void theForgeIsDrawn(String when) throws IOException {
        final int[] frame = NativeProbe.offscreenPixels();
        Checks.that(frame != null && frame.length == GameDriver.WIDTH * GameDriver.HEIGHT, when + ": the frame reads back");
        if (frame == null) return;
        Checks.that(checkSprite(frame, makeButton(), when) >= 3, when + ": the make button is drawn where the scene puts it");
    }

    private static void makePlaysTheHammer() {
        audio.take();
        GameDriver.tapMake();
        GameDriver.frames(100);
        final List<String> calls = audio.take();
        Checks.that(calls.contains("playEffect sound/makebutton.mp3"), "make sounds its button: " + calls);
        Checks.that(calls.contains("playEffect sound/hammer.mp3"), "the hammer is heard: " + calls);
    }

    private static void theBackgroundHoldsTheSound() {
        audio.take();
        IronvaleRenderer.pause();
        List<String> calls = audio.take();
        Checks.that(calls.contains("pauseMusic"), "the music stops in the background: " + calls);
        Checks.that(calls.contains("pauseAllEffects"), "the effects stop in the background: " + calls);
        IronvaleRenderer.resume();
        calls = audio.take();
        Checks.that(calls.contains("resumeMusic"), "the music plays again in the foreground: " + calls);
        Checks.that(calls.contains("resumeAllEffects"), "the effects play again in the foreground: " + calls);
        IronvaleRenderer.resume();
        Checks.equal(0, audio.take().size(), "a second resume plays nothing twice");
    }

    // Android throws the context away while the app is paused and makes a new one with the next
    // surface: every texture must come again from the assets.
    private static void aLostContextIsDrawnAgain() throws IOException {
        IronvaleRenderer.pause();
        Checks.that(NativeProbe.offscreenLoseContext(), "a new context replaces the lost one");
        IronvaleRenderer.surfaceCreated();
        IronvaleRenderer.surfaceChanged(GameDriver.WIDTH, GameDriver.HEIGHT);
        IronvaleRenderer.resume();
        GameDriver.frames(2);
        theForgeIsDrawn("after the context was lost");
    }

    /**
     * Compares the frame with the picture at spots of the picture that are opaque and of one colour
     * all around (so that scaling cannot blur them), spread over the sprite's place in the scene.
     * Returns how many spots matched; each one that does not is a failed check.
     */
    private static int checkSprite(int[] frame, String image, String when) throws IOException {
        final float[] box = NativeProbe.spriteBox(image);
        Checks.that(box != null, when + ": the scene shows " + image);
        if (box == null) return 0;
        final BufferedImage picture = ImageIO.read(new File(assets, image));
        final int w = picture.getWidth(), h = picture.getHeight();
        int matched = 0;
        for (int gy = 1; gy < 4; ++gy) {
            for (int gx = 1; gx < 6; ++gx) {
                final int px = w * gx / 6, py = h * gy / 4;
                if (!solid(picture, px, py, 4)) continue;
                final double designX = box[0] + (px + 0.5) / w * (box[2] - box[0]);
                final double designY = box[3] - (py + 0.5) / h * (box[3] - box[1]);
                final int fx = (int) GameDriver.pixelX(designX), fy = (int) GameDriver.pixelY(designY);
                if (fx < 0 || fy < 0 || fx >= GameDriver.WIDTH || fy >= GameDriver.HEIGHT) continue;
                final int expected = picture.getRGB(px, py), drawn = frame[fy * GameDriver.WIDTH + fx];
                final boolean near = near(expected, drawn, 24);
                Checks.that(near, String.format("%s: %s at picture (%d, %d): expected %06x, drawn %06x", when, image, px, py,
                        expected & 0xFFFFFF, drawn & 0xFFFFFF));
                if (near) ++matched;
            }
        }
        return matched;
    }

    private static boolean solid(BufferedImage picture, int x, int y, int radius) {
        final int centre = picture.getRGB(x, y);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                final int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= picture.getWidth() || sy >= picture.getHeight()) return false;
                final int around = picture.getRGB(sx, sy);
                if ((around >>> 24) != 0xFF || !near(centre, around, 12)) return false;
            }
        }
        return true;
    }

    private static boolean near(int a, int b, int tolerance) {
        for (int shift = 0; shift <= 16; shift += 8) {
            if (Math.abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
        }
        return true;
    }
}
