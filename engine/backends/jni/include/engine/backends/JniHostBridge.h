#pragma once

#include <jni.h>

#include <string>

#include "engine/HostBridge.h"

namespace engine {

class JniClassLoader;

// Calls into the Java host activity through JNI, from any thread: the thread is attached to the VM
// when it is not yet, the class is found through the app's class loader and the static method
// looked up anew on every call; every local reference is released before returning.
//
// A lookup that fails does nothing and leaves no exception pending. An exception thrown by the
// Java method is cleared and reported on the engine's log: the game never sees it and the VM never
// finds one pending when native code returns to it.
//
// Only "()V" methods can be called: there is nothing to pass and nothing to receive.
class JniHostBridge final : public HostBridge {
public:
    explicit JniHostBridge(const JniClassLoader* classes) : classes_(classes) {}  // not owned

    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature) override;

private:
    const JniClassLoader* const classes_;
};

}  // namespace engine
