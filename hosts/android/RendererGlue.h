#pragma once

#include <jni.h>

// The native methods of the Java renderer glue (IronvaleRenderer). Each runs on the thread that
// calls it, the renderer's thread, which is the engine's main thread. Positions are window pixels,
// origin top left. Nothing of the game runs before the first usable surface size has arrived.
namespace android_host {

// Opens the save store at `path` (the app's files folder); only before launch. True when the store
// lives in that file, false when it had to start in memory or the game has already launched.
jboolean openStore(JNIEnv* env, jclass, jstring path);
// The store's last report when it is newer than shownSerial, as "SERIAL ONGOING TEXT" (ONGOING 1
// while progress is not being saved), else null.
jstring storeReportAfter(JNIEnv* env, jclass, jlong shownSerial);

void surfaceCreated(JNIEnv*, jclass);
// The window's size in pixels; the first positive one finishes launching, later ones resize.
void surfaceChanged(JNIEnv*, jclass, jint width, jint height);
// The same, with the picture in an area of the surface (x and bottom from its lower left corner,
// as OpenGL counts): the host letterboxes it inside the system's insets. Touches then come in the
// picture's pixels, origin at its top left. An area that does not fit the surface changes nothing.
void pictureArea(JNIEnv*, jclass, jint surfaceWidth, jint surfaceHeight, jint x, jint bottom, jint width, jint height);
// One frame of the game, drawn only where it changed into the frame the renderer keeps; nothing
// goes onto the surface's buffer. Its outcome: bit 1 when it changed the picture (the host asks
// for a render, which shows it), bit 2 once the game has asked to end (the activity should finish).
jint stepFrame(JNIEnv*, jclass);
// The kept frame onto the surface's buffer about to be swapped, with the bars around it cleared:
// every render, whatever asked for it. False when no frame fits the surface as it now is (a new
// context, a resize, before the first frame): the buffer is cleared black.
jboolean showFrame(JNIEnv*, jclass);
// Both at once, for a surface that swaps after every game frame; false once the game has asked to end.

void touchDown(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y);
void touchMove(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y);
void touchUp(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y);
void touchCancel(JNIEnv*, jclass, jint pointerId, jfloat x, jfloat y);
void keyUp(JNIEnv*, jclass, jint androidKeyCode);

void pause(JNIEnv*, jclass);   // the activity goes to the background
void resume(JNIEnv*, jclass);  // and returns

}  // namespace android_host
