#pragma once

#include <string>

namespace glestest {

// A forge past its tutorial with a working hammer in every slot, as a runner script.
inline std::string busyBoard() {
    std::string script =
        "set tutorialcnt 100\nset storyonoff 1\nset savemyhp 99\nset markethpfull 20\nset markethammer 22\n"
        "set savemygold 12345678\n";
    for (int level = 0; level < 33; ++level) script += "set newweapondata[" + std::to_string(level) + "] 2\n";
    for (int slot = 0; slot < 30; ++slot) script += "set weapondata[" + std::to_string(slot) + "] 10000\n";
    return script + "restart\n";
}

}  // namespace glestest
