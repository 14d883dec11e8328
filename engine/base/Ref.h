// Reference counting for engine objects. A factory returns an object with one
// reference held by the autorelease pool; the pool drops it at the end of the
// frame unless somebody retained it first (a parent, a running node, a RefPtr).
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    // Hands the creator's reference to the autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// Objects whose reference the current frame will drop.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far (objects added while clearing are kept
    // for the next clear).
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Owning smart pointer over Ref objects.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (p_) std::exchange(p_, nullptr)->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// The factory shape for an object the caller made (a class with a protected
// constructor) and any init: autoreleased when init(object) returns true,
// otherwise deleted, giving null. A null object gives null.
template <class T, class Init>
T* autoreleasedIfInit(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete static_cast<Ref*>(object);  // Ref's destructor is public and virtual
    return nullptr;
}

// The usual factory shape: new (nothrow), init, autorelease; null when init
// fails. T::init must be callable with args.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return autoreleasedIfInit(new (std::nothrow) T(),
                              [&](T* object) { return object->init(std::forward<Args>(args)...); });
}

}  // namespace engine
