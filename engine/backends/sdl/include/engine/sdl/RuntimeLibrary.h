#pragma once

#include <string>

namespace engine {

// A shared library opened while the program runs (dlopen of its soname) instead of linked: the
// desktop opens the sound and font libraries only when it first needs them, so that none of
// their own dependencies is loaded before the first frame. Opened once per process and kept:
// SDL's threads may run code of a library until the process ends.
class RuntimeLibrary {
public:
    explicit RuntimeLibrary(const char* soname);
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr && missing_.empty(); }
    // Why it is not usable: the loader's message, or the first function it lacks; empty when open.
    const std::string& trouble() const { return missing_; }

    // Sets `function` to the library's function of that name; a missing one makes the library
    // unusable (isOpen() false), so that a caller never calls through a null pointer.
    template <typename Function>
    void bind(Function& function, const char* name) {
        function = reinterpret_cast<Function>(address(name));
    }

private:
    void* address(const char* name);

    void* handle_ = nullptr;
    std::string missing_;
};

}  // namespace engine
