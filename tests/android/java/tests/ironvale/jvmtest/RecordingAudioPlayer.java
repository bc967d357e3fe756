package ironvale.jvmtest;

import com.ironvale.game.IronvaleAudio;
import java.util.ArrayList;
import java.util.List;

/** Plays nothing; keeps every call the audio class passes on, as "playEffect sound/hammer.mp3". */
final class RecordingAudioPlayer implements IronvaleAudio.Player {
    private final List<String> calls = new ArrayList<String>();

    /** The calls since the last take, oldest first. */
    synchronized List<String> take() {
        final List<String> taken = new ArrayList<String>(calls);
        calls.clear();
        return taken;
    }

    private synchronized void record(String call) {
        calls.add(call);
    }

    @Override
    public void preloadMusic(String file) {
        record("preloadMusic " + file);
    }

    @Override
    public void playMusic(String file, boolean loop) {
        record("playMusic " + file + (loop ? " looped" : ""));
    }

    @Override
    public void stopMusic() {
        record("stopMusic");
    }

    @Override
    public void pauseMusic() {
        record("pauseMusic");
    }

    @Override
    public void resumeMusic() {
        record("resumeMusic");
    }

    @Override
    public void preloadEffect(String file) {
        record("preloadEffect " + file);
    }

    @Override
    public int playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        record("playEffect " + file);
        return 1;
    }

    @Override
    public void pauseAllEffects() {
        record("pauseAllEffects");
    }

    @Override
    public void resumeAllEffects() {
        record("resumeAllEffects");
    }
}
