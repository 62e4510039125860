// Named notifications delivered synchronously to observers, independent of the scene graph.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // One registration per (target, name): adding again replaces the callback, so an
    // observer that re-registers on every enter is still called once.
    void addObserver(Ref* target, Callback callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Calls every observer of `name` in registration order before returning. Observers
    // added during the post wait for the next one; removed ones are not called.
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t getObserverCount(const std::string& name) const;
    // Tools: `watcher` sees the name of every post before its observers do (the runner's
    // notification log); an empty function stops watching.
    using PostWatcher = std::function<void(const std::string& name)>;
    void setPostWatcher(PostWatcher watcher) { watcher_ = std::move(watcher); }
    // Tests: forget every observer.
    void removeAll();

  private:
    struct Observer {
        Ref* target;
        std::string name;
        std::shared_ptr<Callback> callback;
        bool removed = false;
    };
    NotificationCenter() = default;
    std::vector<std::shared_ptr<Observer>> observers_;
    PostWatcher watcher_;
};

}  // namespace engine
