// The runner's script reader on arbitrary bytes, fed in pieces of arbitrary sizes: it must never
// crash, and a script it accepts must be read the same whole as in pieces.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runner/Script.h"

namespace {

// Fields that say what a command is; equal scripts read the same in any pieces.
bool sameCommands(const runner::Script& a, const runner::Script& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].line != b[i].line || a[i].count != b[i].count ||
            a[i].value != b[i].value || a[i].key != b[i].key || a[i].x != b[i].x || a[i].y != b[i].y) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    runner::Script whole;
    bool accepted = true;
    try {
        whole = runner::parseScript(text);
    } catch (const runner::ScriptError&) {
        accepted = false;
    }
    // The same bytes again, in pieces whose sizes come from the bytes themselves.
    runner::ScriptReader reader;
    runner::Script pieces;
    bool acceptedInPieces = true;
    try {
        std::size_t at = 0;
        while (at < size) {
            const std::size_t piece = 1 + data[at] % 97;
            reader.feed(text.substr(at, piece));
            at += piece;
        }
        pieces = reader.finish();
    } catch (const runner::ScriptError&) {
        acceptedInPieces = false;
    }
    if (accepted != acceptedInPieces || (accepted && !sameCommands(whole, pieces))) {
        std::fputs("script fuzz: the script reads differently in pieces\n", stderr);
        std::abort();
    }
    return 0;
}
