#pragma once

// The maker's page of games in the app store, which the settings and the exit question open from
// their game-list buttons. The address is configuration: a build may give its own with
// -DIRONVALE_MAKER_PAGE="...".
namespace makerpage {

#ifdef IRONVALE_MAKER_PAGE
inline constexpr const char* kAddress = IRONVALE_MAKER_PAGE;
#else
inline constexpr const char* kAddress = "https://play.google.com/store/apps/developer?id=Ironvale+Works";
#endif

// The game-list button that opens the page, in the device language. Its names break the usual
// rule: English has the plain name, Korean "kor" before it.
const char* buttonImage();

// Asks the application to open the page; false when there is no application or it refused.
bool open();

}  // namespace makerpage
