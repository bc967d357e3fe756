#pragma once

// The two outside pages the market opens: the game's details page in the Android app store and
// its page on a social network. Configuration of the build: define either to point elsewhere.
#ifndef IRONVALE_STORE_PAGE_URL
#define IRONVALE_STORE_PAGE_URL "market://details?id=com.ironvale.game"
#endif
#ifndef IRONVALE_SOCIAL_PAGE_URL
#define IRONVALE_SOCIAL_PAGE_URL "https://www.facebook.com/ironvale.game"
#endif

namespace marketlinks {

inline constexpr const char* kStorePage = IRONVALE_STORE_PAGE_URL;
inline constexpr const char* kSocialPage = IRONVALE_SOCIAL_PAGE_URL;

}  // namespace marketlinks
