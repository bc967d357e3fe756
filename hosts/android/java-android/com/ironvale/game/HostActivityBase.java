package com.ironvale.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.res.AssetManager;
import android.media.AudioManager;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.Surface;
import android.view.SurfaceHolder;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The Android side of the host activity: a full-screen GL surface whose renderer thread is the
 * game's main thread, the game's frames (run there when due, rendered only when they changed the
 * picture), the activity's comings and goings (with the sound's focus), touches and keys, all
 * passed to the game on that thread in the order they came, the picture letterboxed inside the
 * system's insets, the APK's assets and sound for the library, and links opened in the browser.
 * The JVM tests replace this class with one of their own; the logic it uses (Letterbox, BackKeys,
 * GameHolds, FramePacer, GameFrames, and MusicPreparation in the audio player) is plain Java they
 * test.
 */
public abstract class HostActivityBase extends Activity {
    private static final String STORE_FILE = "ironvale.db";
    private static volatile HostActivityBase running;
    // The store is opened once a process: an activity made again (the screen turned, say) finds
    // the game already playing from it, and the library refuses to switch files under the game.
    private static boolean storeOpened;

    private GLSurfaceView surface;
    private GameFrames frames;
    private FrameClock clock;
    private BackKeys backKeys;
    private BackCallback backCallback;  // Android 13 and later
    private GameHolds holds;
    private AudioFocus audioFocus;
    // What the system covers, from the UI thread, and the surface's size, from the renderer's.
    private volatile int[] insets = {0, 0, 0, 0};
    private volatile int surfaceWidth, surfaceHeight;
    // Where the picture is: set on the renderer's thread, read by the UI thread's touches.
    private volatile Letterbox picture = Letterbox.fit(1, 1, 0, 0, 0, 0);

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        running = this;
        final AssetManager assets = getApplicationContext().getAssets();
        IronvaleAssets.setReader(name -> readWhole(assets, name));
        AndroidAudioPlayer.installOnce(assets);
        setVolumeControlStream(AudioManager.STREAM_MUSIC);  // the volume keys set the game's sound
        if (!storeOpened) {
            storeOpened = true;
            // What the store found is told after the first frame, with its later reports.
            IronvaleRenderer.openStore(new File(getFilesDir(), STORE_FILE).getPath());
        }
        surface = new GLSurfaceView(this);
        surface.setEGLContextClientVersion(2);
        surface.setEGLConfigChooser(8, 8, 8, 8, 0, 8);  // the game asks for an 8-bit stencil
        surface.setPreserveEGLContextOnPause(true);
        surface.setRenderer(new GameRenderer());
        surface.getHolder().addCallback(new SixtyHertz());
        frames = new GameFrames(new GameFrames.Surface() {
            @Override
            public void queueEvent(Runnable event) {
                surface.queueEvent(event);
            }

            @Override
            public void requestRender() {
                surface.requestRender();
            }
        }, () -> StoreReportToast.showNew(this), () -> runOnUiThread(this::finish));
        clock = new FrameClock(surface, frames);
        setContentView(surface);
        SystemBars.listen(this, surface, this::insetsChanged);
        backKeys = new BackKeys(Build.VERSION.SDK_INT, key -> surface.queueEvent(() -> IronvaleRenderer.keyUp(key)));
        if (backKeys.usesCallback()) backCallback = BackCallback.register(this, backKeys::backInvoked);
        holds = new GameHolds(new GameHolds.Game() {
            @Override
            public void toBackground() {
                surface.queueEvent(IronvaleRenderer::pause);
            }

            @Override
            public void toForeground() {
                surface.queueEvent(IronvaleRenderer::resume);
            }
        });
        audioFocus = new AudioFocus(this, holds);
    }

    @Override
    protected void onResume() {
        super.onResume();
        SystemBars.hide(this, surface);
        surface.onResume();
        audioFocus.request();
        holds.activityPaused(false);
        clock.start();
    }

    @Override
    protected void onPause() {
        clock.stop();
        // The pause is queued before the surface pauses: the renderer's thread still runs its queue.
        holds.activityPaused(true);
        audioFocus.abandon();
        surface.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (backCallback != null) backCallback.unregister();
        if (running == this) running = null;
        // Left for good (not made again for a change the manifest does not keep): the sound goes.
        if (isFinishing()) AndroidAudioPlayer.releaseInstalled();
        super.onDestroy();
    }

    private void insetsChanged(int left, int top, int right, int bottom) {
        insets = new int[] {left, top, right, bottom};
        surface.queueEvent(this::placePicture);
        // The picture elsewhere and the bars around it another shape: shown at once, after the event.
        surface.requestRender();
    }

    // On the renderer's thread: the picture inside the insets, on the surface as it now is.
    private void placePicture() {
        if (surfaceWidth <= 0 || surfaceHeight <= 0) return;
        final int[] covered = insets;
        final Letterbox box = Letterbox.fit(surfaceWidth, surfaceHeight, covered[0], covered[1], covered[2], covered[3]);
        picture = box;
        IronvaleRenderer.pictureArea(surfaceWidth, surfaceHeight, box.x, box.bottom, box.width, box.height);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final Letterbox box = picture;
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = box.pictureX(event.getX(index));
        final float y = box.pictureY(event.getY(index));
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                surface.queueEvent(() -> IronvaleRenderer.touchDown(id, x, y));
                return true;
            case MotionEvent.ACTION_MOVE:
                forEachPointer(event, box, (pointer, px, py) -> IronvaleRenderer.touchMove(pointer, px, py));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                surface.queueEvent(() -> IronvaleRenderer.touchUp(id, x, y));
                return true;
            case MotionEvent.ACTION_CANCEL:
                // The gesture is taken away (the system's own, a dialog): every finger of it ends.
                forEachPointer(event, box, (pointer, px, py) -> IronvaleRenderer.touchCancel(pointer, px, py));
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    private interface PointerCall {
        void call(int pointerId, float x, float y);
    }

    // Every pointer of the event, in the picture's pixels, to the game on its thread.
    private void forEachPointer(MotionEvent event, Letterbox box, PointerCall call) {
        for (int i = 0; i < event.getPointerCount(); ++i) {
            final int pointer = event.getPointerId(i);
            final float px = box.pictureX(event.getX(i));
            final float py = box.pictureY(event.getY(i));
            surface.queueEvent(() -> call.call(pointer, px, py));
        }
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        // The game answers the back key itself (its exit question); the activity does not close.
        return backKeys.keyUp(keyCode) || super.onKeyUp(keyCode, event);
    }

    private static byte[] readWhole(AssetManager assets, String name) throws IOException {
        try (InputStream in = assets.open(name)) {
            final ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            final byte[] chunk = new byte[16384];
            for (int n; (n = in.read(chunk)) > 0; ) bytes.write(chunk, 0, n);
            return bytes.toByteArray();
        }
    }

    /** Opens a web address in the browser, from any thread; false when no activity is running. */
    static boolean openLink(String url) {
        final HostActivityBase activity = running;
        if (activity == null || url == null) return false;
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (ActivityNotFoundException noBrowser) {
                // Nothing can show the link; the game carries on.
            }
        });
        return true;
    }

    private final class GameRenderer implements GLSurfaceView.Renderer {
        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            IronvaleRenderer.surfaceCreated();
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            surfaceWidth = width;
            surfaceHeight = height;
            placePicture();
        }

        // When a game frame changed the picture, or the surface itself needs a buffer drawn (a new
        // surface, a resize, the system's redraw): the game's frames run from the frame clock.
        @Override
        public void onDrawFrame(GL10 unused) {
            frames.render();
        }
    }

    // Asks the display for 60 Hz where it can change its rate for the game (Android 11 and later).
    private static final class SixtyHertz implements SurfaceHolder.Callback {
        @Override
        public void surfaceCreated(SurfaceHolder holder) {
            if (Build.VERSION.SDK_INT >= 30) holder.getSurface().setFrameRate(60f, Surface.FRAME_RATE_COMPATIBILITY_FIXED_SOURCE);
        }

        @Override
        public void surfaceChanged(SurfaceHolder holder, int format, int width, int height) {}

        @Override
        public void surfaceDestroyed(SurfaceHolder holder) {}
    }
}
