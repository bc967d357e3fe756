/*
 * Feeds three bands shown over the game: store reports, links that would not open, and sound
 * switches. A sound switch is only noted when it happens and reaches its band at the next update,
 * so update comes before isShown and draw in a frame.
 */
#include "Notices.h"

#include "HostTexts.h"
#include "engine/sdl/DesktopPlatform.h"

namespace desktop {

Notices::Notices(const std::string& fontPath, int language)
    : language_(language),
      store_(fontPath, {hostText(HostText::SaveNotSaved, language), hostText(HostText::AboutYourSave, language)}),
      link_(fontPath, {hostText(HostText::LinkNotOpened, language), hostText(HostText::LinkNotOpened, language)}),
      sound_(fontPath, {}) {}

void Notices::soundSwitched(bool muted) {
    soundSaid_ = hostText(muted ? HostText::SoundOff : HostText::SoundOn, language_);
    // Serves as the sound report's serial: switching off, then on, makes it 1, then 2.
    ++soundChanges_;
}

void Notices::update(const engine::DesktopPlatform& platform, std::uint64_t nowMillis) {
    store_.update(engine::UserDefault::getInstance()->lastReport(), nowMillis);
    // The notice's text is made once a trouble, not once a frame.
    if (const engine::DesktopPlatform::LinkTrouble link = platform.linkTrouble(); link.serial != linkSerial_) {
        // Starts at 0, so a platform still at serial 0 leaves the text empty.
        linkSerial_ = link.serial;
        linkSaid_ = hostText(HostText::OpenInBrowser, language_, link.address);
    }
    link_.update({linkSerial_, linkSaid_, false}, nowMillis);
    sound_.update({soundChanges_, soundSaid_, false}, nowMillis);
}

void Notices::draw(SDL_Renderer* renderer, int windowWidth, int windowHeight) {
    store_.draw(renderer, windowWidth, windowHeight);
    link_.draw(renderer, windowWidth, windowHeight);
    sound_.draw(renderer, windowWidth, windowHeight);
}

}  // namespace desktop
