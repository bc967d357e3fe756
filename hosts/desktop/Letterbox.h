#pragma once

namespace desktop {

// The largest area of a window with the picture's proportions, centred: the picture is drawn there
// and the rest of the window is bars, so that resizing the window never squashes the game.
struct Letterbox {
    int x = 0;       // from the window's left edge
    int top = 0;     // from its top edge (where pointer events count from)
    int bottom = 0;  // from its bottom edge (where OpenGL counts from)
    int width = 1;
    int height = 1;
};

// `aspect` is the picture's width over its height; a window of no area gets an area of one pixel.
Letterbox letterbox(int windowWidth, int windowHeight, double aspect);

}  // namespace desktop
