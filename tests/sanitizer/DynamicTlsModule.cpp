// One thread-local variable in a library that is loaded at run time: the C library gives each
// thread a block for it, from malloc, the first time the thread touches it.

extern "C" long* dynamicTlsSlot() {
    static thread_local long slot = 0;
    return &slot;
}
