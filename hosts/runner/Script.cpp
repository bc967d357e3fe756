/*
 * Turns script bytes into checked Command values, one a line, and stops at the first line that
 * does not fit. ScriptReader::feed() cuts the bytes at newlines and gathers a line that spans
 * several pieces in line_; endLine() splits it into words, and parseLine() finds the first word in
 * a table and converts the rest. finish() must come last and only once, because it closes the line
 * still being gathered and moves the commands out. The line number moves on only when a line is
 * done, so errors name the right one.
 */
#include "runner/Script.h"

#include <array>
#include <limits>

#include "runner/Numbers.h"

namespace runner {

namespace {

using Kind = Command::Kind;

// What each command looks like: its name, its arguments and what they are.
enum class Arguments { None, Count, Point, Code, KeyValue, DumpWhat };

struct Syntax {
    std::string_view name;
    Kind kind;
    Arguments arguments;
};

// A row added here needs the size raised with it, or the initializer does not compile. Names must
// differ: the lookup does not stop at a match, so the later of two equal names would win.
constexpr std::array<Syntax, 13> kCommands{{
    {"frames", Kind::Frames, Arguments::Count},
    {"down", Kind::Down, Arguments::Point},
    {"move", Kind::Move, Arguments::Point},
    {"up", Kind::Up, Arguments::Point},
    {"tap", Kind::Tap, Arguments::Point},
    {"key", Kind::Key, Arguments::Code},
    {"host", Kind::Host, Arguments::Code},
    {"host-thread", Kind::HostThread, Arguments::Code},
    {"background", Kind::Background, Arguments::None},
    {"foreground", Kind::Foreground, Arguments::None},
    {"set", Kind::Set, Arguments::KeyValue},
    {"restart", Kind::Restart, Arguments::None},
    {"dump", Kind::DumpStore, Arguments::DumpWhat},  // store, tree or log: chosen by the argument
}};

// Counts the required arguments only; parseLine() itself allows for the optional finger.
std::size_t expectedCount(Arguments arguments) {
    switch (arguments) {
        case Arguments::None: return 0;
        case Arguments::Count: return 1;
        case Arguments::Point: return 2;
        case Arguments::Code: return 1;
        case Arguments::KeyValue: return 2;
        case Arguments::DumpWhat: return 1;
    }
    return 0;
}

// Each hint starts with its own space so that it can follow the command name directly: "tap"
// becomes "tap X Y [FINGER]", and a command without arguments stays bare.
const char* argumentHint(Arguments arguments) {
    switch (arguments) {
        case Arguments::None: return "";
        case Arguments::Count: return " N";
        case Arguments::Point: return " X Y [FINGER]";
        case Arguments::Code: return " CODE";
        case Arguments::KeyValue: return " KEY VALUE";
        case Arguments::DumpWhat: return " store|tree|log";
    }
    return "";
}

// The carriage return counts as blank, so a script with CRLF line ends parses like one with LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into `line` and hold only while its text is left unchanged.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // After trailing blanks the scan reaches the end with i equal to start, and no empty word
        // is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Shows a word in a message without letting odd bytes through to the terminal.
std::string quoted(std::string_view word) {
    std::string out = "'";
    for (const char c : word.substr(0, 40)) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside kHex
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High four bits first: byte 0x1b is shown as \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    if (word.size() > 40) out += "...";
    return out + "'";
}

// Accepts bytes 0x21 to 0x7e, so a key with any non-ASCII letter is refused.
bool isStoreKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

std::int32_t parseInt32(std::int64_t line, std::string_view word, const char* what) {
    // The bounds go in with the word, so that the narrowing cast below loses nothing.
    const auto value = parseInteger(word, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    if (!value) throw ScriptError(line, std::string("bad ") + what + " " + quoted(word) + ": want a 32-bit integer");
    return static_cast<std::int32_t>(*value);
}

double parseCoordinate(std::int64_t line, std::string_view word) {
    const auto value = parseDecimal(word, kMaxCoordinate);
    if (!value) {
        // The limits are spelled out in this text and must follow kMaxCoordinate when it changes.
        throw ScriptError(line, "bad coordinate " + quoted(word) + ": want a number from -100000 to 100000");
    }
    return *value;
}

// Needs at least one word, since words[0] is read unchecked; endLine() skips blank lines for this
// reason.
Command parseLine(std::int64_t line, const std::vector<std::string_view>& words) {
    const Syntax* syntax = nullptr;
    for (const Syntax& candidate : kCommands) {
        if (candidate.name == words[0]) syntax = &candidate;
    }
    if (syntax == nullptr) throw ScriptError(line, "unknown command " + quoted(words[0]));

    const std::size_t given = words.size() - 1;
    const std::size_t wanted = expectedCount(syntax->arguments);
    // A touch may name its finger; without one it is finger 0.
    const bool namesFinger = syntax->arguments == Arguments::Point && given == wanted + 1;
    // "tap 10 20 1" gives 3 where 2 are wanted and passes as naming its finger; "key 4 1" gives 2
    // where 1 is wanted and is refused. Past this check every index into words below is in range.
    if (given != wanted && !namesFinger) {
        throw ScriptError(line, std::string(syntax->name) + " takes " + std::to_string(wanted) +
                                    (wanted == 1 ? " argument" : " arguments") + " (" +
                                    std::string(syntax->name) + argumentHint(syntax->arguments) +
                                    "), got " + std::to_string(given));
    }

    Command command;
    command.kind = syntax->kind;
    command.line = line;
    switch (syntax->arguments) {
        case Arguments::None: break;
        case Arguments::Count: {
            const auto count = parseInteger(words[1], 0, kMaxFramesPerCommand);
            if (!count) {
                throw ScriptError(line, "bad frame count " + quoted(words[1]) + ": want an integer from 0 to " +
                                            std::to_string(kMaxFramesPerCommand));
            }
            command.count = *count;
            break;
        }
        case Arguments::Point:
            command.x = parseCoordinate(line, words[1]);
            command.y = parseCoordinate(line, words[2]);
            // words[3] exists only in this case; otherwise the finger keeps its default.
            if (namesFinger) {
                const auto finger = parseInteger(words[3], 0, kMaxFinger);
                if (!finger) {
                    throw ScriptError(line, "bad finger " + quoted(words[3]) + ": want an integer from 0 to " +
                                                std::to_string(kMaxFinger));
                }
                command.finger = static_cast<int>(*finger);
            }
            break;
        case Arguments::Code:
            command.value = parseInt32(line, words[1], "code");
            break;
        case Arguments::KeyValue:
            if (!isStoreKey(words[1])) {
                throw ScriptError(line, "bad store key " + quoted(words[1]) + ": want printable characters, no spaces");
            }
            command.key = std::string(words[1]);
            command.value = parseInt32(line, words[2], "value");
            break;
        // The kind copied from the table is only a placeholder here; the argument decides it.
        case Arguments::DumpWhat:
            if (words[1] == "store") {
                command.kind = Kind::DumpStore;
            } else if (words[1] == "tree") {
                command.kind = Kind::DumpTree;
            } else if (words[1] == "log") {
                command.kind = Kind::DumpLog;
            } else {
                throw ScriptError(line, "dump what? " + quoted(words[1]) + ": want store, tree or log");
            }
            break;
    }
    return command;
}

}  // namespace

// Fed "fra" and then "mes 5\nup", the first call leaves "fra" in line_; the second completes
// "frames 5", ends that line and leaves "up" waiting.
void ScriptReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // Tested before the append, so line_ never outgrows the limit. The newline is not counted:
        // exactly 4096 bytes before it still pass.
        if (line_.size() + piece.size() > kMaxLineBytes) {
            throw ScriptError(number_, "longer than " + std::to_string(kMaxLineBytes) + " bytes: a line holds one command");
        }
        line_.append(piece);
        // Must come before remove_prefix(): npos + 1 wraps to 0, which would remove nothing and
        // loop forever.
        if (end == std::string_view::npos) return;
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

Script ScriptReader::finish() {
    // After a text that ended in a newline this sees an empty line, which adds no command.
    endLine();
    return std::move(script_);
}

void ScriptReader::endLine() {
    // Copied before parsing, so the first line is kept even when it is a comment or turns out bad.
    if (number_ == 1) firstLine_ = line_;
    const std::vector<std::string_view> words = splitWords(line_);
    // Tests the first word, so an indented '#' also starts a comment. One after a command does
    // not: "frames 5 # x" has three arguments and is refused.
    if (!words.empty() && words[0].front() != '#') {
        // Only commands count towards the limit; blank and comment lines do not.
        if (script_.size() == kMaxCommands) {
            throw ScriptError(number_, "more than " + std::to_string(kMaxCommands) +
                                           " commands: split the script into several runs");
        }
        script_.push_back(parseLine(number_, words));
    }
    // Only now may the text go, because the words above point into it.
    line_.clear();
    ++number_;
}

Script parseScript(std::string_view text) {
    ScriptReader reader;
    reader.feed(text);
    return reader.finish();
}

}  // namespace runner
