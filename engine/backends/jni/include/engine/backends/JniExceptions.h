#pragma once

#include <jni.h>

namespace engine {

// Clears the Java exception pending on this thread, if there is one, so that native code never
// returns to Java (or calls the VM again) with one pending. With a `context`, the exception is
// reported as one line of the engine's log: "<context> threw <exception's toString>".
// Returns whether an exception was pending.
bool clearPendingException(JNIEnv* env, const char* context);

}  // namespace engine
