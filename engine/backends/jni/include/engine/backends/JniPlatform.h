#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "engine/Platform.h"

namespace engine {

class JniClassLoader;

// The device as the Java host shows it: the surface size the host last reported, the language of
// the VM's default locale, links opened by the host activity, and the Android log.
class JniPlatform final : public Platform {
public:
    // `classes` is not owned; `hostClass` is the host activity's JNI path.
    JniPlatform(const JniClassLoader* classes, std::string hostClass)
        : classes_(classes), hostClass_(std::move(hostClass)) {}

    int currentLanguage() override;                 // from java.util.Locale.getDefault()
    Size frameSize() override;                      // 0 x 0 until the host reports a surface
    bool openURL(const std::string& url) override;  // the host's static boolean openURL(String)
    void log(const std::string& line) override;     // the Android log

    void setFrameSize(Size pixels);

private:
    const JniClassLoader* const classes_;
    const std::string hostClass_;
    std::mutex mutex_;
    Size frame_{};
};

// The engine's code for a language named by its ISO 639 code ("ko", "ja", ...); English for any
// language the engine has no code for.
int languageFromIsoCode(const std::string& iso639);

}  // namespace engine
