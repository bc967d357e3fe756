/*
 * Runs the simulator from its command line to its exit code. runMain() parses the options, reads
 * the whole script through readScript() and only then builds the session, so a script that fails
 * to read runs no part of itself.
 */
#include "runner/RunMain.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace runner {

Script readScript(const std::string& path, std::istream& in, std::string* firstLine) {
    ScriptReader reader;
    // Reached only after a read without errors, so `firstLine` is left alone on failure; it may be
    // null.
    const auto finish = [&] {
        Script script = reader.finish();
        if (firstLine != nullptr) *firstLine = reader.firstLine();
        return script;
    };
    std::vector<char> buffer(1 << 16);
    if (path == "-") {
        // The last, short read fails but still delivers bytes, hence gcount: 70000 bytes come as
        // 65536 and then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
        }
        if (in.bad()) throw std::runtime_error("cannot read the script from standard input");
        return finish();
    }
    // The pointer closes the file on every way out, including a throw from the reader.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open the script " + path + ": " + std::strerror(errno));
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        reader.feed(std::string_view(buffer.data(), got));
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(file.get())) {
        throw std::runtime_error("cannot read the script " + path + ": " + std::strerror(errno));
    }
    return finish();
}

int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, const Session::Config& config) {
    try {
        Options options;
        try {
            options = parseOptions(args);
        } catch (const UsageError& error) {
            // Caught here because a UsageError is also a std::exception, which the outer handler
            // would turn into kExitFailure.
            err << "ironvale-sim: " << error.what() << '\n' << usageText();
            return kExitBadInput;
        }
        if (options.help) {
            out << usageText();
            return kExitDone;
        }

        Script script;
        try {
            // A file that cannot be opened or read throws a plain runtime_error, so it ends in
            // kExitFailure, not kExitBadInput.
            script = readScript(options.scriptPath, in);
        } catch (const ScriptError& error) {
            err << error.what() << '\n';
            return kExitBadInput;
        }

        Session session(options, out, config);
        session.run(script);
        return kExitDone;
    } catch (const std::exception& error) {
        err << "ironvale-sim: " << error.what() << '\n';
    } catch (...) {
        err << "ironvale-sim: unexpected failure\n";
    }
    return kExitFailure;
}

}  // namespace runner
