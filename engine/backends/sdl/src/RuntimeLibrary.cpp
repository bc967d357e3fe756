#include "engine/sdl/RuntimeLibrary.h"

#include <dlfcn.h>

namespace engine {

RuntimeLibrary::RuntimeLibrary(const char* soname) {
    // Local: the library's symbols do not join the program's, so nothing else binds to them.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* const error = dlerror();
        missing_ = error != nullptr ? error : std::string(soname) + ": cannot be opened";
    }
}

void* RuntimeLibrary::address(const char* name) {
    if (handle_ == nullptr) return nullptr;
    dlerror();
    void* const found = dlsym(handle_, name);
    if (found == nullptr && missing_.empty()) missing_ = std::string("it has no ") + name;
    return found;
}

}  // namespace engine
