#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A Java string's characters (JNI's modified UTF-8, which is UTF-8 for every character outside
// the supplementary planes); "" for null, or when the VM cannot hand them over (nothing is left
// pending then).
std::string utf8FromJava(JNIEnv* env, jstring text);

// A Java string of well-formed UTF-8 text, every character included (NewStringUTF takes modified
// UTF-8, which writes characters beyond the basic plane otherwise); null when the VM has no room.
jstring javaFromUtf8(JNIEnv* env, const std::string& text);

}  // namespace engine
