/*
 * Answers the engine's questions about the device, partly from Java and partly from a stored
 * value. Language and links go through JNI on the calling thread, which is attached if needed, and
 * both give up when an exception is already pending. The frame size involves no Java call: the
 * last value set is kept under a mutex, so one thread can set it while another reads it. Log lines
 * go straight to the Android log writer.
 */
#include "engine/backends/JniPlatform.h"

#include <jni.h>

#include <utility>

#include "engine/backends/AndroidLog.h"
#include "engine/backends/JniClassLoader.h"
#include "engine/backends/JniExceptions.h"
#include "engine/backends/JniStrings.h"
#include "engine/backends/ScopedJniEnv.h"

namespace engine {

namespace {

// The VM's default locale's language, or "" when it cannot be asked.
std::string localeLanguage(JNIEnv* env) {
    const ScopedLocalFrame frame(env, 4);
    if (!frame.ok()) return {};
    // Locale is a system class, so plain FindClass finds it even on a thread attached by native
    // code, where the app's classes are not visible.
    const jclass locale = env->FindClass("java/util/Locale");
    if (locale == nullptr) {
        clearPendingException(env, nullptr);
        return {};
    }
    const jmethodID getDefault = env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    const jmethodID getLanguage = env->GetMethodID(locale, "getLanguage", "()Ljava/lang/String;");
    if (getDefault == nullptr || getLanguage == nullptr) {
        clearPendingException(env, nullptr);
        return {};
    }
    const jobject current = env->CallStaticObjectMethod(locale, getDefault);
    if (clearPendingException(env, "Locale.getDefault") || current == nullptr) return {};
    const auto language = static_cast<jstring>(env->CallObjectMethod(current, getLanguage));
    if (clearPendingException(env, "Locale.getLanguage")) return {};
    // A null language comes back as "", which languageFromIsoCode maps to English.
    return utf8FromJava(env, language);
}

}  // namespace

int languageFromIsoCode(const std::string& iso639) {
    static const std::pair<const char*, int> kLanguages[] = {
        {"en", kLanguageEnglish}, {"zh", kLanguageChinese}, {"fr", kLanguageFrench},
        {"it", kLanguageItalian}, {"de", kLanguageGerman},  {"es", kLanguageSpanish},
        {"nl", kLanguageDutch},   {"ru", kLanguageRussian}, {"ko", kLanguageKorean},
        {"ja", kLanguageJapanese},
    };
    // The match is exact: "ko" gives Korean, while "KO" or "ko-KR" matches nothing and falls
    // through to English.
    for (const auto& [code, language] : kLanguages) {
        if (iso639 == code) return language;
    }
    return kLanguageEnglish;
}

int JniPlatform::currentLanguage() {
    if (classes_ == nullptr) return kLanguageEnglish;
    const ScopedJniEnv env(classes_->vm());
    if (env.get() == nullptr || env.get()->ExceptionCheck()) return kLanguageEnglish;
    return languageFromIsoCode(localeLanguage(env.get()));
}

Size JniPlatform::frameSize() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return frame_;
}

void JniPlatform::setFrameSize(Size pixels) {
    const std::lock_guard<std::mutex> lock(mutex_);
    frame_ = pixels;
}

bool JniPlatform::openURL(const std::string& url) {
    if (classes_ == nullptr) return false;
    const ScopedJniEnv scopedEnv(classes_->vm());
    JNIEnv* const env = scopedEnv.get();
    if (env == nullptr || env->ExceptionCheck()) return false;
    const ScopedLocalFrame frame(env, 4);
    if (!frame.ok()) return false;
    const jclass host = classes_->findClass(env, hostClass_);
    if (host == nullptr) return false;
    const jmethodID open = env->GetStaticMethodID(host, "openURL", "(Ljava/lang/String;)Z");
    // With no method found, the string is not made, since NoSuchMethodError is still pending; both
    // failures then share the cleanup below.
    const jstring link = open != nullptr ? env->NewStringUTF(url.c_str()) : nullptr;
    if (link == nullptr) {
        clearPendingException(env, nullptr);
        return false;
    }
    const jboolean opened = env->CallStaticBooleanMethod(host, open, link);
    // The returned value means nothing if the method threw, so the exception is checked before it
    // is read.
    if (clearPendingException(env, "host method openURL")) return false;
    return opened == JNI_TRUE;
}

void JniPlatform::log(const std::string& line) { writeAndroidLog(line); }

}  // namespace engine
