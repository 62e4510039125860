// Intrusive reference counting shared by every engine object, and the owning pointer
// that members use to keep one alive.
#pragma once

#include <utility>

#include "engine/Assert.h"

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every step of every action and node walk retains and releases.
    void retain() {
        // A count of zero means the object is being destroyed (retained from its own
        // destructor): keeping it would only delete it a second time later.
        if (!ENGINE_ASSERT(referenceCount_ > 0, "retain of an object that is being destroyed"))
            return;
        ++referenceCount_;
    }
    // Deletes the object when the last reference goes.
    void release() {
        if (!ENGINE_ASSERT(referenceCount_ > 0, "release of an object that is already gone"))
            return;
        if (--referenceCount_ == 0)
            delete this;
    }
    // Hands one reference to the current autorelease pool, dropped at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned referenceCount_ = 1;
};

// Owns one reference to T; copying retains, destruction releases.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {
        if (object_)
            object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(T* object) {
        if (object)
            object->retain();
        reset();
        object_ = object;
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    void reset() {
        if (object_)
            std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator!=(const RefPtr& other) const { return object_ != other.object_; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

  private:
    T* object_ = nullptr;
};

// Creates an autoreleased T after a successful init(), or nothing; the factory idiom of
// every engine and game class: `static Foo* create() { return engine::createAutoreleased<Foo>();
// }`.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
