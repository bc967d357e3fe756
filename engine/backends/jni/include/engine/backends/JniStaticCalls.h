#pragma once

#include <jni.h>

#include <string>

#include "engine/Log.h"
#include "engine/backends/JniClassLoader.h"
#include "engine/backends/JniExceptions.h"
#include "engine/backends/ScopedJniEnv.h"

namespace engine {

// Calls static methods of one of the app's Java classes, from any thread: the thread is attached
// to the VM when it is not yet, the class is found through the app's class loader and the method
// looked up anew on every call, and every local reference is released before returning.
//
// A lookup that fails calls nothing and leaves no exception pending. An exception thrown by the
// Java method is cleared and reported on the engine's log: native code never sees it and the VM
// never finds one pending when native code returns to it.
class JniStaticCalls {
public:
    // `classes` is not owned; `role` names the methods in the log ("host method fullads2 threw ...").
    JniStaticCalls(const JniClassLoader* classes, std::string className, std::string role)
        : classes_(classes), className_(std::move(className)), role_(std::move(role)) {}

    const std::string& className() const { return className_; }

    // Runs body(env, theClass, method) once the method is found; `locals` is the number of local
    // references the body makes. False when the call could not be made; true once it was, even if
    // the Java method then threw.
    template <typename Body>
    bool call(const char* method, const char* signature, int locals, Body&& body) const {
        if (classes_ == nullptr) return false;
        const ScopedJniEnv scopedEnv(classes_->vm());
        JNIEnv* const env = scopedEnv.get();
        if (env == nullptr) return false;
        // An exception already pending belongs to whoever called the game; the VM may not be
        // called until it is handled, so the call is skipped rather than the exception swallowed.
        if (env->ExceptionCheck()) {
            log("%s %s skipped: a Java exception is pending", role_.c_str(), method);
            return false;
        }
        const ScopedLocalFrame frame(env, 2 + locals);
        if (!frame.ok()) return false;
        const jclass theClass = classes_->findClass(env, className_);
        if (theClass == nullptr) return false;
        const jmethodID id = env->GetStaticMethodID(theClass, method, signature);
        if (id == nullptr) {
            // NoSuchMethodError, or the class's initialiser failed: the lookup failed, silently.
            clearPendingException(env, nullptr);
            return false;
        }
        body(env, theClass, id);
        const std::string context = role_ + " " + method;
        clearPendingException(env, context.c_str());
        return true;
    }

private:
    const JniClassLoader* const classes_;
    const std::string className_;
    const std::string role_;
};

}  // namespace engine
