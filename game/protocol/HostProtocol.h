#pragma once

#include <cstdint>

// What the game and its host activity say to each other, written once for every host: the events
// the host reports through the native callback adsdatavalue(code), what "whatads" holds while a
// rewarded advertisement runs, and the host's methods the game calls by name (static methods
// without arguments on Android). The Java host and the page keep copies of these numbers and
// names in their own languages; a test compares every copy with this file. The back key's code
// is the engine's (engine::kKeyBack).
namespace hostprotocol {

// The events, in the host's words.
inline constexpr std::int32_t kEventRewardEarned = 1;         // a rewarded advertisement was watched to its end
inline constexpr std::int32_t kEventAdvertisementClosed = 2;  // a rewarded advertisement was closed
inline constexpr std::int32_t kEventNoAdvertisement = 3;      // no rewarded advertisement can be shown
inline constexpr std::int32_t kEventMusicMayPlay = 4;         // the game's music may play again
inline constexpr std::int32_t kEventMusicMustStop = 5;        // the game's music must stop for a while

// The offer in progress, in "whatads" (0: none).
inline constexpr std::int32_t kOfferBonusTime = 1;
inline constexpr std::int32_t kOfferGold = 2;

// The host's methods.
inline constexpr const char* kMethodPrepareFullScreen = "fullads1";   // prepare a full-screen advertisement
inline constexpr const char* kMethodShowFullScreen = "fullads2";      // show the prepared one
inline constexpr const char* kMethodRewardedBonusTime = "adsFunction";  // a rewarded advertisement for bonus time
inline constexpr const char* kMethodRewardedGold = "adsFunction2";      // a rewarded advertisement for gold

inline constexpr const char* kMethods[] = {kMethodPrepareFullScreen, kMethodShowFullScreen,
                                           kMethodRewardedBonusTime, kMethodRewardedGold};
// The methods that ask for a rewarded advertisement: each ends in event 2, or in event 3 when none
// can be shown.
inline constexpr const char* kRewardedMethods[] = {kMethodRewardedBonusTime, kMethodRewardedGold};

}  // namespace hostprotocol
