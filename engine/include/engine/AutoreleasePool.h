// Deferred release: factories hand one reference to the current pool, which drops it at
// the end of the frame (Director::step drains the pool last).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    // Pools nest: constructing one makes it the current pool until it is destroyed.
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object once; objects autoreleased meanwhile are released too.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    friend class PoolManager;
    // The frame pool, owned by the pool manager and not pushed on construction.
    explicit AutoreleasePool(bool registers);

    std::vector<Ref*> objects_;
    bool registers_ = true;
};

class PoolManager {
  public:
    static PoolManager* getInstance();
    AutoreleasePool* getCurrentPool() const { return pools_.back(); }
    bool isObjectInPools(const Ref* object) const;

  private:
    friend class AutoreleasePool;
    PoolManager();
    void push(AutoreleasePool* pool) { pools_.push_back(pool); }
    void pop(AutoreleasePool* pool);

    std::vector<AutoreleasePool*> pools_;
};

}  // namespace engine
