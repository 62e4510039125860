// The process-wide singleton template: created on first use with the default
// constructor, never destroyed (objects may be used from other singletons' teardown).
#pragma once

#include "engine/Ref.h"

namespace kel {

// Empty base for singletons that need no reference counting.
class SingletonBase {};

// Derive as `class Foo : public kel::Singleton<Foo>` (reference counted) or
// `kel::Singleton<Foo, kel::SingletonBase>`; a private constructor needs
// `friend class kel::Singleton<Foo, Base>;`.
template <typename T, typename Base = engine::Ref>
class Singleton : public Base {
  public:
    static T* instance() {
        // Leaked on purpose: no destruction order problems at process exit.
        static T* object = new T();
        return object;
    }

  protected:
    Singleton() = default;
};

}  // namespace kel
