package ironvale.jvmtest;

import com.ironvale.game.MusicPreparation;

/** The music prepared off the game's thread starts when ready, unless the game paused it meanwhile or another music replaced it. */
public final class MusicPreparationTest {
    public static void main(String[] args) {
        Checks.run("MusicPreparationTest", MusicPreparationTest::test);
    }

    // A player as the tests name it, and what was done to it.
    private static final class Player {
        final String name;
        final StringBuilder done;

        Player(String name, StringBuilder done) {
            this.name = name;
            this.done = done;
        }
    }

    private static void test() {
        // Each case: the steps ("play X" prepares player X, "ready X" reports it ready, "pause",
        // "resume", "stop", "fail X"), and what was done to the players: "start X", "pause X",
        // "release X", in order.
        final String[][] cases = {
            {"play a;ready a", "start a"},
            {"play a;pause;ready a", ""},
            {"play a;pause;resume;ready a", "start a"},
            {"play a;pause;ready a;resume", "start a"},
            {"play a;ready a;pause;resume", "start a,pause a,start a"},
            {"play a;play b;ready a;ready b", "release a,start b"},
            {"play a;stop;ready a", "release a"},
            {"play a;fail a;ready a;resume", "release a"},
            {"play a;play b;fail a;ready b", "release a,start b"},
            {"pause;resume;stop", ""},
        };
        for (String[] c : cases) {
            final StringBuilder done = new StringBuilder();
            final MusicPreparation<Player> music = new MusicPreparation<Player>();
            final java.util.Map<String, Player> players = new java.util.HashMap<String, Player>();
            Player playing = null;
            for (String step : c[0].split(";")) {
                final String[] words = step.split(" ");
                final Player named = words.length > 1 ? players.computeIfAbsent(words[1], n -> new Player(n, done)) : null;
                switch (words[0]) {
                    case "play":
                        final Player old = music.stop();  // as the phone's player does: the last music goes
                        if (old != null) record(done, "release", old);
                        music.preparing(named);
                        playing = named;
                        break;
                    case "ready":
                        if (music.ready(named)) record(done, "start", named);
                        break;
                    case "pause":
                        if (music.pause()) record(done, "pause", playing);
                        break;
                    case "resume":
                        if (music.resume()) record(done, "start", playing);
                        break;
                    case "stop":
                        final Player stopped = music.stop();
                        if (stopped != null) record(done, "release", stopped);
                        break;
                    case "fail":
                        if (music.failed(named)) record(done, "release", named);
                        break;
                    default:
                        throw new IllegalArgumentException(step);
                }
            }
            Checks.that(done.toString().equals(c[1]), c[0] + ": expected \"" + c[1] + "\", done \"" + done + "\"");
        }
    }

    private static void record(StringBuilder done, String what, Player player) {
        if (done.length() > 0) done.append(',');
        done.append(what).append(' ').append(player == null ? "none" : player.name);
    }
}
