package ironvale.jvmtest;

import com.ironvale.game.GameHolds;

/** The game goes to the background once when the activity pauses or another app takes the sound, and comes back once when neither holds. */
public final class GameHoldsTest {
    public static void main(String[] args) {
        Checks.run("GameHoldsTest", GameHoldsTest::test);
    }

    private static final String RESUME = "resume", PAUSE = "pause";

    private static void test() {
        // Each case: the events in order ("resume"/"pause" of the activity, or a focus change),
        // and what the game was told, B for background and F for foreground.
        final Object[][] cases = {
            {"the activity comes and goes", new Object[] {RESUME, PAUSE, RESUME}, "FBF"},
            {"a call takes the sound while playing", new Object[] {RESUME, GameHolds.AUDIOFOCUS_LOSS_TRANSIENT,
                                                                   GameHolds.AUDIOFOCUS_GAIN}, "FBF"},
            {"ducking is no hold", new Object[] {RESUME, GameHolds.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK,
                                                 GameHolds.AUDIOFOCUS_GAIN}, "F"},
            {"the focus lost while paused: the game stays back once",
             new Object[] {RESUME, PAUSE, GameHolds.AUDIOFOCUS_LOSS, RESUME}, "FB"},
            {"a lasting loss ends when the resumed activity is granted the focus again",
             new Object[] {RESUME, GameHolds.AUDIOFOCUS_LOSS, PAUSE, RESUME, GameHolds.AUDIOFOCUS_GAIN}, "FBF"},
            {"the focus back while the activity is away", new Object[] {RESUME, GameHolds.AUDIOFOCUS_LOSS_TRANSIENT,
                                                                        PAUSE, GameHolds.AUDIOFOCUS_GAIN, RESUME}, "FBF"},
        };
        for (Object[] c : cases) {
            final StringBuilder told = new StringBuilder();
            final GameHolds holds = new GameHolds(new GameHolds.Game() {
                @Override
                public void toBackground() {
                    told.append('B');
                }

                @Override
                public void toForeground() {
                    told.append('F');
                }
            });
            for (Object event : (Object[]) c[1]) {
                if (event == RESUME) {
                    holds.activityPaused(false);
                } else if (event == PAUSE) {
                    holds.activityPaused(true);
                } else {
                    holds.focusChanged((Integer) event);
                }
            }
            Checks.that(told.toString().equals(c[2]), c[0] + ": expected " + c[2] + ", told " + told);
        }
    }
}
