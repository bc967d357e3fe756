#pragma once

#include <string>

namespace engine {

// Calls into the host activity by the name of one of its methods, which take nothing and return
// nothing. Only the backend knows where the host's methods live and how they are called (on
// Android: static methods of the activity's class). Backends: JNI (Android and the JVM tests) and
// a stand-in host (runner and desktop).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    static HostBridge* getInstance();            // one that finds nothing until a host installs one
    static void setInstance(HostBridge* bridge);  // not owned; nullptr restores the empty one

    // Looks the method up anew and calls it; false (and nothing else) when the lookup fails.
    virtual bool callMethod(const std::string& methodName) = 0;
};

}  // namespace engine
