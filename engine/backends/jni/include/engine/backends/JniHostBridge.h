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
// The game's methods are static methods of the host activity's class with the signature "()V":
// there is nothing to pass and nothing to receive.
class JniHostBridge final : public HostBridge {
public:
    // `classes` is not owned; `hostClass` is the activity's class in JNI form (com/example/Activity).
    JniHostBridge(const JniClassLoader* classes, std::string hostClass)
        : classes_(classes), hostClass_(std::move(hostClass)) {}

    bool callMethod(const std::string& methodName) override;

private:
    const JniClassLoader* const classes_;
    const std::string hostClass_;
};

}  // namespace engine
