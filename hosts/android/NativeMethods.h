#pragma once

#include <jni.h>

namespace android_host {

// Binds the library's native methods to the Java classes: `adsdatavalue` of the host activity and
// the renderer glue's methods. The names come from the build's host class setting, so no JNI
// symbol name is spelled out anywhere. False, with the reason on the log and no exception
// pending, when a class or a method is missing on the Java side.
bool registerNativeMethods(JNIEnv* env, jclass hostActivity);

}  // namespace android_host
