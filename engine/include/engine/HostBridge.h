#pragma once

#include <string>

namespace engine {

// Calls into the host activity: a static method looked up by class, name and signature.
// Backends: JNI (Android and the JVM tests) and a stand-in host (runner and desktop).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    static HostBridge* getInstance();            // one that finds nothing until a host installs one
    static void setInstance(HostBridge* bridge);  // not owned; nullptr restores the empty one

    // Looks the method up anew and calls it; false (and nothing else) when the lookup fails.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) = 0;
};

}  // namespace engine
