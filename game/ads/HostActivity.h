#pragma once

// The four methods of the host activity that the game calls, by their names in
// protocol/HostProtocol.h: looked up anew on every call through the engine's host bridge; a failed
// lookup does nothing.
namespace HostActivity {

void fullads1();      // prepare a full-screen advertisement
void fullads2();      // show the prepared full-screen advertisement
void adsFunction();   // rewarded advertisement for bonus time
void adsFunction2();  // rewarded advertisement for gold

}  // namespace HostActivity
