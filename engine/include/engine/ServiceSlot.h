#pragma once

#include <atomic>

namespace engine {

// How the engine holds each process-wide service that a host provides (the platform, audio, the
// host bridge, the application object): `T::getInstance()` reads the slot and is never null, since
// an empty slot answers with the service's stand-in (the default platform, silent audio, a bridge
// that finds nothing). Hosts fill the slots through engine::Services. Safe from any thread.
template <class T>
class ServiceSlot {
public:
    explicit constexpr ServiceSlot(T* standIn) : standIn_(standIn) {}

    T* get() const {
        T* const service = installed_.load(std::memory_order_acquire);
        return service != nullptr ? service : standIn_;
    }
    bool isInstalled() const { return installed_.load(std::memory_order_acquire) != nullptr; }

    void set(T* service) { installed_.store(service, std::memory_order_release); }  // nullptr: the stand-in

    // Empties the slot only if it still holds `service`: a later owner's service stays.
    void clear(T* service) {
        T* expected = service;
        installed_.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    }

private:
    T* const standIn_;
    std::atomic<T*> installed_{nullptr};
};

}  // namespace engine
