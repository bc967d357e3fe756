package com.ironvale.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.res.AssetManager;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The Android side of the host activity: a full-screen GL surface whose renderer thread is the
 * game's main thread, the activity's comings and goings, touches and keys, all passed to the game
 * on that thread, the APK's assets and sound for the library, and links opened in the browser. The JVM tests replace this class with one of
 * their own; nothing else of the Java side uses Android.
 */
public abstract class HostActivityBase extends Activity {
    private static final String STORE_FILE = "ironvale.db";
    private static volatile HostActivityBase running;
    // The store is opened once a process: an activity made again (the screen turned, say) finds
    // the game already playing from it, and the library refuses to switch files under the game.
    private static boolean storeOpened;

    private GLSurfaceView surface;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        running = this;
        final AssetManager assets = getAssets();
        IronvaleAssets.setReader(name -> readWhole(assets, name));
        IronvaleAudio.setPlayer(new AndroidAudioPlayer(assets));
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
        setContentView(surface);
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.onResume();
        surface.queueEvent(IronvaleRenderer::resume);
    }

    @Override
    protected void onPause() {
        // Queued before the surface pauses: the renderer's thread still runs its queue.
        surface.queueEvent(IronvaleRenderer::pause);
        surface.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (running == this) running = null;
        super.onDestroy();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                surface.queueEvent(() -> IronvaleRenderer.touchDown(id, x, y));
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    final int movedId = event.getPointerId(i);
                    final float movedX = event.getX(i);
                    final float movedY = event.getY(i);
                    surface.queueEvent(() -> IronvaleRenderer.touchMove(movedId, movedX, movedY));
                }
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                surface.queueEvent(() -> IronvaleRenderer.touchUp(id, x, y));
                return true;
            case MotionEvent.ACTION_CANCEL:
                surface.queueEvent(() -> IronvaleRenderer.touchCancel(id, x, y));
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        surface.queueEvent(() -> IronvaleRenderer.keyUp(keyCode));
        // The game answers the back key itself (its exit question); the activity does not close.
        return keyCode == KeyEvent.KEYCODE_BACK || super.onKeyUp(keyCode, event);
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
        private final FramePacer pacer = new FramePacer(60);

        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            IronvaleRenderer.surfaceCreated();
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            IronvaleRenderer.surfaceChanged(width, height);
        }

        @Override
        public void onDrawFrame(GL10 unused) {
            if (!pacer.frameDue(System.nanoTime())) return;
            if (!IronvaleRenderer.drawFrame()) runOnUiThread(HostActivityBase.this::finish);
            StoreReportToast.showNew(HostActivityBase.this);
        }
    }
}
