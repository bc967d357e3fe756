package com.ironvale.game;

/**
 * Where the game's picture goes on the surface: inside the insets the system keeps (the cutout,
 * and the system bars while they show), centred, as large as fits with a shape the game's design
 * covers (its height over its width between {@link #SHORTEST} and {@link #TALLEST}, or within
 * {@link #UNSEEN_STRETCH} of them, as a 16:9 phone is: the game's exact fit stretches that little).
 * A phone's screen of such a shape inside its insets is used whole; a taller one gets bars above
 * and below; a landscape tablet or an unfolded foldable, which may
 * ignore the upright lock, gets the upright picture with bars beside it instead of a stretched
 * one. Touches are mapped from the surface into the picture, origin at the picture's top left.
 */
public final class Letterbox {
    /** The design's widest shape, 640 by 960. */
    public static final double SHORTEST = 960.0 / 640.0;
    /** Its tallest, 640 by 1136. */
    public static final double TALLEST = 1136.0 / 640.0;
    /** How far a screen's shape may lie outside the design's and still be used whole. */
    public static final double UNSEEN_STRETCH = 0.02;

    /** The picture's left edge and top edge on the surface, in pixels. */
    public final int x, top;
    /** Its size in pixels, at least one each. */
    public final int width, height;
    /** From its bottom edge to the surface's (where OpenGL counts from). */
    public final int bottom;

    private Letterbox(int x, int top, int width, int height, int bottom) {
        this.x = x;
        this.top = top;
        this.width = width;
        this.height = height;
        this.bottom = bottom;
    }

    /**
     * The picture on a surface of this size with these insets (pixels the system covers on each
     * side). Insets that leave no room are ignored: the game is drawn over them rather than not at all.
     */
    public static Letterbox fit(int surfaceWidth, int surfaceHeight, int left, int topInset, int right, int bottomInset) {
        final int w = Math.max(1, surfaceWidth), h = Math.max(1, surfaceHeight);
        int l = Math.max(0, left), t = Math.max(0, topInset), r = Math.max(0, right), b = Math.max(0, bottomInset);
        if (l + r >= w || t + b >= h) l = t = r = b = 0;
        final int roomWidth = w - l - r, roomHeight = h - t - b;
        int width = roomWidth, height = roomHeight;
        final double shape = (double) roomHeight / roomWidth;
        if (shape < SHORTEST * (1 - UNSEEN_STRETCH)) {
            width = clamp((int) Math.round(roomHeight / SHORTEST), 1, roomWidth);  // too wide: bars left and right
        } else if (shape > TALLEST * (1 + UNSEEN_STRETCH)) {
            height = clamp((int) Math.round(roomWidth * TALLEST), 1, roomHeight);  // too tall: bars above and below
        }
        final int x = l + (roomWidth - width) / 2;
        final int top = t + (roomHeight - height) / 2;
        return new Letterbox(x, top, width, height, h - top - height);
    }

    /** Whether the picture leaves bars on a surface of this size, which must then be cleared. */
    public boolean leavesBars(int surfaceWidth, int surfaceHeight) {
        return width < surfaceWidth || height < surfaceHeight;
    }

    /** A touch's x on the surface as the picture's x (outside the picture when in a bar). */
    public float pictureX(float surfaceX) {
        return surfaceX - x;
    }

    /** A touch's y on the surface as the picture's y, from its top edge. */
    public float pictureY(float surfaceY) {
        return surfaceY - top;
    }

    private static int clamp(int value, int lowest, int highest) {
        return Math.max(lowest, Math.min(highest, value));
    }
}
