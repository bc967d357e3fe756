#pragma once

// Intrusive reference counting.
// A new object starts with one reference. `autorelease()` hands that reference to the pool,
// which drops it at the end of the current frame unless somebody retained the object
// (a parent node, the scene stack, the event dispatcher). Objects that live as plain members
// of another object (a screen's SaveData) are never autoreleased and die with their owner.

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();  // deletes the object when the count reaches 0
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

// The pool of autoreleased objects. Main thread only; the director drains it after each frame.
class AutoreleasePool {
public:
    static void add(Ref* object);
    static void drain();
    static bool contains(const Ref* object);
};

// A strong reference for engine internals and hosts (the game itself keeps plain pointers).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { T* t = p_; p_ = o.p_; o.p_ = t; return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
