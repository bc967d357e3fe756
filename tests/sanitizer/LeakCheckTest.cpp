// The leak check that ends every test of the AddressSanitizer build must finish, whatever the
// heap looks like. The LeakSanitizer of clang 14 and of gcc 12 takes a thread-local block of a
// library loaded at run time that starts 16 bytes into a page for one with a header of an old C
// library, reads AddressSanitizer's own chunk header as that header and scans from a wild address:
// the process dies after its tests passed ("Tracer caught signal 11"). The graphics driver's
// blocks land there now and then, so the sanitizer tests run with intercept_tls_get_addr=0 (the
// asan test preset). This test puts a block there on purpose; without that setting its process
// fails at exit.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Freed memory is handed out again at once, last freed first, so that the test can choose where
// the C library's next small block lands. The environment's options still come after these.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"; }

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kOldHeaderOffset = 16;  // where the old C library's blocks began

TEST(LeakCheckTest, SurvivesAThreadLocalBlockSixteenBytesIntoAPage) {
    const char* const options = std::getenv("ASAN_OPTIONS");
    if (options == nullptr || std::strstr(options, "intercept_tls_get_addr=0") == nullptr) {
        std::fprintf(stderr, "ASAN_OPTIONS lacks intercept_tls_get_addr=0: the leak check will die at exit "
                             "(run the tests with ctest --preset asan)\n");
    }
    void* const module = dlopen(IRONVALE_DYNAMIC_TLS_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto slot = reinterpret_cast<long* (*)()>(dlsym(module, "dynamicTlsSlot"));
    ASSERT_NE(slot, nullptr) << dlerror();

    // Small blocks of the size the C library asks for, until one starts 16 bytes into a page;
    // that one is freed and the rest are kept, so the next block of its size is that one.
    std::vector<void*> kept;
    void* chosen = nullptr;
    while (chosen == nullptr && kept.size() < 100000) {
        void* const block = std::malloc(sizeof(long));
        if (reinterpret_cast<std::uintptr_t>(block) % kPage == kOldHeaderOffset) {
            chosen = block;
        } else {
            kept.push_back(block);
        }
    }
    ASSERT_NE(chosen, nullptr) << "no small block started 16 bytes into a page";
    std::free(chosen);

    long* const mine = slot();  // the first touch: the C library allocates this thread's block
    EXPECT_EQ(static_cast<void*>(mine), chosen) << "the thread-local block did not land where the test put it";
    *mine = 42;
    EXPECT_EQ(*slot(), 42);
    for (void* const block : kept) std::free(block);
    // The library stays loaded: its block must still be this thread's when the leak check runs.
}

}  // namespace
