#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

// Language codes as the platform reports them.
enum LanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageDutch = 6,
    kLanguageRussian = 7,
    kLanguageKorean = 8,
    kLanguageJapanese = 9,
};

// What the host tells the engine about the device. Hosts install their own; the default one
// reports English, a 720 x 1280 window, the real clock, and writes the log to standard error.
class Platform {
public:
    virtual ~Platform() = default;

    static Platform* getInstance();            // the default platform until a host installs one
    static void setInstance(Platform* platform);  // not owned; nullptr restores the default

    virtual int currentLanguage() { return kLanguageEnglish; }
    virtual Size frameSize() { return {720.0f, 1280.0f}; }  // window pixels
    virtual double nowSeconds();                            // seconds since the epoch
    virtual bool openURL(const std::string& url);           // default: refuses, returns false
    virtual void log(const std::string& line);              // one line of the engine's log
};

}  // namespace engine
