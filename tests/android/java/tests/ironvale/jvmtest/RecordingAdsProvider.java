package ironvale.jvmtest;

import com.ironvale.game.AdsProvider;
import java.util.ArrayList;
import java.util.List;

/** Records which of the host activity's methods the game called, and on which thread. */
final class RecordingAdsProvider implements AdsProvider {
    static final class Call {
        final String method;
        final Thread thread;

        Call(String method, Thread thread) {
            this.method = method;
            this.thread = thread;
        }
    }

    private final List<Call> calls = new ArrayList<Call>();
    volatile boolean failShowingFullScreen;

    private void record(String method) {
        synchronized (calls) {
            calls.add(new Call(method, Thread.currentThread()));
        }
    }

    @Override
    public void prepareFullScreen() {
        record("fullads1");
    }

    @Override
    public void showFullScreen() {
        record("fullads2");
        if (failShowingFullScreen) throw new IllegalStateException("the advertisement network is down");
    }

    @Override
    public void showRewarded(Reward reward) {
        record(reward == Reward.BONUS_TIME ? "adsFunction" : "adsFunction2");
    }

    /** The calls since the last take, oldest first. */
    List<Call> take() {
        synchronized (calls) {
            final List<Call> taken = new ArrayList<Call>(calls);
            calls.clear();
            return taken;
        }
    }

    static int count(List<Call> calls, String method) {
        int count = 0;
        for (Call call : calls) {
            if (call.method.equals(method)) ++count;
        }
        return count;
    }
}
