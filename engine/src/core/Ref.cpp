// Reference counting of engine objects.
#include "engine/Ref.h"

#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    // The pool would release it after it is gone.
    if (!ENGINE_ASSERT(referenceCount_ > 0, "autorelease of an object that is being destroyed"))
        return this;
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
