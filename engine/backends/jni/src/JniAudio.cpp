/*
 * Turns each audio call into one call of a static Java method, converting the C++ arguments to JNI
 * types. Two helpers cover the methods that take just a file or nothing; the others spell out
 * their own signature and arguments. No playback state is kept here, so what overlapping or
 * repeated calls do is left to the Java side.
 */
#include "engine/backends/JniAudio.h"

namespace engine {

void JniAudio::callWithFile(const char* method, const std::string& file) {
    calls_.call(method, "(Ljava/lang/String;)V", 1, [&](JNIEnv* env, jclass audio, jmethodID id) {
        // When the string cannot be made the Java method is not called, and JniStaticCalls clears
        // the pending OutOfMemoryError once the lambda returns.
        if (const jstring name = env->NewStringUTF(file.c_str())) env->CallStaticVoidMethod(audio, id, name);
    });
}

void JniAudio::callPlain(const char* method) {
    calls_.call(method, "()V", 0, [](JNIEnv* env, jclass audio, jmethodID id) { env->CallStaticVoidMethod(audio, id); });
}

void JniAudio::preloadBackgroundMusic(const std::string& file) { callWithFile("preloadMusic", file); }

void JniAudio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.call("playMusic", "(Ljava/lang/String;Z)V", 1, [&](JNIEnv* env, jclass audio, jmethodID id) {
        if (const jstring name = env->NewStringUTF(file.c_str())) {
            env->CallStaticVoidMethod(audio, id, name, static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
        }
    });
}

void JniAudio::stopBackgroundMusic() { callPlain("stopMusic"); }
void JniAudio::pauseBackgroundMusic() { callPlain("pauseMusic"); }
void JniAudio::resumeBackgroundMusic() { callPlain("resumeMusic"); }
void JniAudio::preloadEffect(const std::string& file) { callWithFile("preloadEffect", file); }

unsigned JniAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Stays 0 when the call cannot be made or the name string cannot be created.
    jint played = 0;
    calls_.call("playEffect", "(Ljava/lang/String;ZFFF)I", 1, [&](JNIEnv* env, jclass audio, jmethodID id) {
        if (const jstring name = env->NewStringUTF(file.c_str())) {
            played = env->CallStaticIntMethod(audio, id, name, static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE),
                                              static_cast<jfloat>(pitch), static_cast<jfloat>(pan), static_cast<jfloat>(gain));
        }
    });
    // The Java int is signed: 7 is returned as 7, while -1 becomes 0 instead of wrapping to a huge
    // unsigned id.
    return played > 0 ? static_cast<unsigned>(played) : 0u;
}

void JniAudio::pauseAllEffects() { callPlain("pauseAllEffects"); }
void JniAudio::resumeAllEffects() { callPlain("resumeAllEffects"); }

void JniAudio::setHostPaused(bool paused) {
    calls_.call("hostPaused", "(Z)V", 0, [&](JNIEnv* env, jclass audio, jmethodID id) {
        env->CallStaticVoidMethod(audio, id, static_cast<jboolean>(paused ? JNI_TRUE : JNI_FALSE));
    });
}

}  // namespace engine
