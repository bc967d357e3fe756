#pragma once

#include <jni.h>

// The host activity's native method `adsdatavalue`: the host reports what happened to an
// advertisement (1 watched to its end, 2 closed, 3 none available, 4 music may play, 5 music must
// stop). Callable on any Java thread; returns the code unchanged.
jint adsdatavalue(JNIEnv* env, jobject caller, jint code);
