/*
 * Makes a uniquely named folder on construction and removes it with all its contents on
 * destruction.
 */
#include "ScratchDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace testsupport {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironvale-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    root_ = pattern;
}

ScratchDir::~ScratchDir() {
    // Cleanup errors are swallowed, since a destructor must not throw.
    std::error_code ignored;
    // Some tests take the write permission away; give it back so the folder can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored)) {
            // Granted before the iterator steps into the directory, which it could not list
            // otherwise.
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path(name);
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace testsupport
