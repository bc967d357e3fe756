/*
 * Finds the language variant of a picture by asking the engine for the device language and
 * inserting a prefix into the Korean path.
 */
#include "text/Localized.h"

#include "engine/Application.h"

namespace localized {

int language() {
    const engine::Application* const app = engine::Application::getInstance();
    return app != nullptr ? app->getCurrentLanguage() : 0;
}

std::string imageFor(const std::string& koreanPath, int languageCode) {
    if (languageCode == kKorean) return koreanPath;
    const char* const prefix = languageCode == kJapanese ? "jap" : "eng";
    const std::string::size_type slash = koreanPath.rfind('/');
    // A path without a slash is all file name, so the prefix goes to position 0: "a.png" becomes
    // "enga.png".
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string path = koreanPath;
    path.insert(nameStart, prefix);
    return path;
}

std::string image(const std::string& koreanPath) { return imageFor(koreanPath, language()); }

}  // namespace localized
