// The autorelease pools: a process-wide one drained by the director every frame, and
// nested pools on the stack for code that wants its own.
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Ref.h"

namespace engine {

AutoreleasePool::AutoreleasePool() {
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::AutoreleasePool(bool registers) : registers_(registers) {}

AutoreleasePool::~AutoreleasePool() {
    clear();
    if (registers_)
        PoolManager::getInstance()->pop(this);
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; keep going
    // until the pool stays empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

PoolManager* PoolManager::getInstance() {
    // Never destroyed: objects may still be autoreleased while statics go away.
    static PoolManager* instance = new PoolManager();
    return instance;
}

PoolManager::PoolManager() {
    pools_.push_back(new AutoreleasePool(false));
}

void PoolManager::pop(AutoreleasePool* pool) {
    // Pools end in reverse order of creation; the frame pool at the bottom never ends.
    if (!ENGINE_ASSERT(pools_.size() > 1 && pools_.back() == pool,
                       "an autorelease pool ended before a pool made after it")) {
        // Carry on without it, so the current pool is never one that has ended.
        auto ended = std::find(pools_.begin() + 1, pools_.end(), pool);
        if (ended != pools_.end())
            pools_.erase(ended);
        return;
    }
    pools_.pop_back();
}

bool PoolManager::isObjectInPools(const Ref* object) const {
    for (const AutoreleasePool* pool : pools_) {
        if (pool->contains(object))
            return true;
    }
    return false;
}

}  // namespace engine
