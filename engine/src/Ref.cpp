#include "engine/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Main thread only, like every tree operation; one entry per autorelease() call.
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) return;  // already being destroyed: a destructor let go of itself
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    // A destructor may autorelease again; keep going until the pool stays empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) {
    const auto& objects = pool();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace engine
