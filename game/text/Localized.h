#pragma once

#include <string>

// Every text on screen is a picture with language variants of the same name: the Korean picture
// under the plain name, the English one with "eng" before the file name, the Japanese one with
// "jap": "ingame/tutorial1.png", "ingame/engtutorial1.png", "ingame/japtutorial1.png".
namespace localized {

inline constexpr int kKorean = 8;
inline constexpr int kJapanese = 9;

// The device language as the engine reports it (English when no application object exists).
int language();

// The variant of a plain (Korean) picture path for the device language.
std::string image(const std::string& koreanPath);

// The same for a given language code: 8 Korean, 9 Japanese, anything else English.
std::string imageFor(const std::string& koreanPath, int language);

}  // namespace localized
