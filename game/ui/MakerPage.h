#pragma once

// The maker's page of games in the app store, which the settings and the exit question open from
// their game-list buttons. Configuration of the build: define it to point elsewhere.
#ifndef IRONVALE_MAKER_PAGE_URL
#define IRONVALE_MAKER_PAGE_URL "https://play.google.com/store/apps/developer?id=Ironvale+Works"
#endif

namespace makerpage {

inline constexpr const char* kAddress = IRONVALE_MAKER_PAGE_URL;

// The game-list button that opens the page, in the device language. Its names break the usual
// rule: English has the plain name, Korean "kor" before it.
const char* buttonImage();

// Asks the application to open the page; false when there is no application or it refused.
bool open();

}  // namespace makerpage
