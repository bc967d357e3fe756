#pragma once

#include <string>

namespace desktop {

// What the desktop program itself says over the game (the advertisement stand-in, the notices),
// in the game's three languages: Korean and Japanese for those device languages, else English.
enum class HostText {
    ShortAdvertisement,
    FullScreenAdvertisement,
    RewardIn,       // %d: seconds left
    RewardEarned,
    SaveNotSaved,   // the title of a lasting store trouble
    AboutYourSave,  // the title of any other store report
    LinkNotOpened,  // the title when a link could not be opened
    OpenInBrowser,  // %s: the address
    SoundOff,
    SoundOn,
};

std::string hostText(HostText text, int language);
// The same with its one number or address filled in.
std::string hostText(HostText text, int language, const std::string& filling);

// Whether the language's texts need the CJK font.
bool needsCjkFont(int language);

}  // namespace desktop
