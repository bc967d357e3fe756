#pragma once

#include <string>

namespace engine {

class AudioEngine;
class HostBridge;
class Platform;
class Renderer;

// The engine's services for as long as this object lives. It installs them in this order: the
// host's platform, audio and host bridge, the store, then a fresh director drawing with the host's
// renderer; and removes them in the reverse order: the scenes torn down first, then the store
// committed and closed, then the host's objects put back to the stand-ins. What a
// host leaves out is served by the engine's stand-in (the default platform, silent audio, a
// bridge that finds nothing, no drawing). Every host and the tests' world set the engine up with
// one; only one may exist at a time.
class Services {
public:
    struct Config {
        Platform* platform = nullptr;  // none of these is owned; each must outlive the services
        AudioEngine* audio = nullptr;
        HostBridge* hostBridge = nullptr;
        Renderer* renderer = nullptr;
        std::string storePath;         // created when absent (UserDefault::openFile); empty: in memory
        bool storeLater = false;       // the host opens the store itself once it knows where
        // Where the store's reports go (UserDefault::setLogSink); nullptr: the platform's log.
        void (*storeLog)(const std::string& line) = nullptr;
    };

    explicit Services(const Config& config);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Whether the store lives in its file: false when the file could not be used and the store
    // started afresh in memory instead.
    bool storeIsFileBacked() const;

private:
    const bool owner_;  // false for a second set, which installed nothing
};

}  // namespace engine
