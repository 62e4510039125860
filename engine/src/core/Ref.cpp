// Reference counting of engine objects.
#include "engine/Ref.h"

#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    // A count of zero means the object is being destroyed (retained from its own
    // destructor): keeping it would only delete it a second time later.
    if (!ENGINE_ASSERT(referenceCount_ > 0, "retain of an object that is being destroyed"))
        return;
    ++referenceCount_;
}

void Ref::release() {
    if (!ENGINE_ASSERT(referenceCount_ > 0, "release of an object that is already gone"))
        return;
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    // The pool would release it after it is gone.
    if (!ENGINE_ASSERT(referenceCount_ > 0, "autorelease of an object that is being destroyed"))
        return this;
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
