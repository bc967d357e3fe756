/*
 * Chooses the game-list button by device language and passes the page address to the application.
 */
#include "ui/MakerPage.h"

#include "engine/Application.h"
#include "text/Localized.h"

namespace makerpage {

const char* buttonImage() {
    const int language = localized::language();
    if (language == localized::kKorean) return "ingame/korgamelist.png";
    if (language == localized::kJapanese) return "ingame/japgamelist.png";
    return "ingame/gamelist.png";
}

bool open() {
    engine::Application* const app = engine::Application::getInstance();
    // The null test must come first, since it guards the call.
    return app != nullptr && app->openURL(kAddress);
}

}  // namespace makerpage
