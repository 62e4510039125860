// Reference counting of engine objects.
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        log("Ref::release on an object that is already gone");
        return;
    }
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
