#pragma once

namespace android_host {

// The engine's key code for an Android key code (android.view.KeyEvent), or 0 for a key the game
// does not know: only the back key (Android 4) means anything to the game, which knows it as 6.
int engineKeyCode(int androidKeyCode);

}  // namespace android_host
