package ironvale.jvmtest;

import com.ironvale.game.Letterbox;

/** The picture on today's screens: inside the cutout and the bars, upright on a landscape tablet, never stretched past the design. */
public final class LetterboxTest {
    public static void main(String[] args) {
        Checks.run("LetterboxTest", LetterboxTest::test);
    }

    private static final class Case {
        final String name;
        final int[] surfaceAndInsets;  // width, height, left, top, right, bottom
        final int[] picture;           // x, top, width, height, bottom

        Case(String name, int[] surfaceAndInsets, int[] picture) {
            this.name = name;
            this.surfaceAndInsets = surfaceAndInsets;
            this.picture = picture;
        }
    }

    private static void test() {
        final Case[] cases = {
            new Case("a 16:9 phone, nothing covered", new int[] {720, 1280, 0, 0, 0, 0}, new int[] {0, 0, 720, 1280, 0}),
            new Case("a 2:3 screen, the design's widest", new int[] {640, 960, 0, 0, 0, 0}, new int[] {0, 0, 640, 960, 0}),
            // 1080 x 2400 less a 100-pixel cutout: 1080 x 2300 is taller than 1136/640, so bars above and below
            new Case("a 20:9 phone with a camera cutout", new int[] {1080, 2400, 0, 100, 0, 0},
                     new int[] {0, 291, 1080, 1917, 192}),
            new Case("the navigation bar showing", new int[] {720, 1400, 0, 0, 0, 120}, new int[] {0, 0, 720, 1280, 120}),
            new Case("a cutout on the left in landscape", new int[] {2400, 1080, 90, 0, 0, 0},
                     new int[] {885, 0, 720, 1080, 0}),
            new Case("an unfolded foldable", new int[] {2208, 1840, 0, 0, 0, 0}, new int[] {490, 0, 1227, 1840, 0}),
            new Case("insets that leave no room are ignored", new int[] {720, 1280, 400, 0, 400, 0},
                     new int[] {0, 0, 720, 1280, 0}),
            new Case("a surface of no size", new int[] {0, 0, 0, 0, 0, 0}, new int[] {0, 0, 1, 1, 0}),
        };
        for (Case c : cases) {
            final int[] s = c.surfaceAndInsets;
            final Letterbox box = Letterbox.fit(s[0], s[1], s[2], s[3], s[4], s[5]);
            final int[] got = {box.x, box.top, box.width, box.height, box.bottom};
            Checks.that(java.util.Arrays.equals(c.picture, got),
                        c.name + ": expected " + java.util.Arrays.toString(c.picture) + ", got " + java.util.Arrays.toString(got));
            final double shape = (double) box.height / box.width;
            final double slack = 1 + Letterbox.UNSEEN_STRETCH;
            Checks.that(s[0] == 0 || (shape >= Letterbox.SHORTEST / slack && shape <= Letterbox.TALLEST * slack),
                        c.name + ": the picture's shape " + shape + " is outside the design's");
        }

        // A touch lands on the picture where it was drawn: the picture's corners, through the bars' offset.
        final Letterbox tablet = Letterbox.fit(2208, 1840, 0, 0, 0, 0);
        Checks.that(tablet.leavesBars(2208, 1840), "the foldable's picture leaves bars");
        Checks.that(tablet.pictureX(490f) == 0f && tablet.pictureY(0f) == 0f, "the picture's top left corner");
        Checks.that(tablet.pictureX(490f + 1227f) == 1227f, "the picture's right edge");
        Checks.that(tablet.pictureX(100f) < 0f, "a touch in the left bar is outside the picture");
        final Letterbox cutout = Letterbox.fit(1080, 2400, 0, 100, 0, 0);
        Checks.that(cutout.pictureY(291f) == 0f, "below the cutout: the picture's top edge");
        Checks.that(!Letterbox.fit(720, 1280, 0, 0, 0, 0).leavesBars(720, 1280), "a picture over the whole surface leaves no bars");
    }
}
