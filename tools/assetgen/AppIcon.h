#pragma once

#include <string>

// The page's home-screen icon, drawn like the rest of the art: the forge's glow on the dusk of the
// title, an anvil and a hammer over it. The maskable one fills its square to the edge and keeps
// the anvil inside the middle circle a phone's mask never cuts into.
namespace art {

// Writes icon-192.png, icon-512.png and icon-maskable-512.png into the folder; false on a failure.
bool writeAppIcons(const std::string& folder);

}  // namespace art
