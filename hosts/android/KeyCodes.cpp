#include "KeyCodes.h"

#include "engine/EventListener.h"

namespace android_host {

namespace {

constexpr int kAndroidBack = 4;  // KeyEvent.KEYCODE_BACK
constexpr int kNoKey = 0;

}  // namespace

// Other keys are not passed on as they are: Android's 6 (the end-call key) would read as the back key.
int engineKeyCode(int androidKeyCode) { return androidKeyCode == kAndroidBack ? engine::kKeyBack : kNoKey; }

}  // namespace android_host
