// Synchronous named notifications.
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

// Keeps one list of observers and calls those registered for a name directly from
// postNotification(), in the order they were added. Entries are shared between the list and the
// snapshots of posts under way, so a removal both marks the entry and takes it off the list.
NotificationCenter* NotificationCenter::getInstance() {
    // Allocated once and not deleted, so it is still there while other static objects are
    // destroyed at exit.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    for (auto& observer : observers_) {
        if (!observer->removed && observer->target == target && observer->name == name) {
            // The observer keeps its place in the order. A post under way that has not reached it
            // yet calls the new callback.
            observer->callback = std::make_shared<Callback>(std::move(callback));
            return;
        }
    }
    observers_.push_back(std::make_shared<Observer>(
        Observer{target, name, std::make_shared<Callback>(std::move(callback))}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& observer : observers_) {
        if (observer->target == target && observer->name == name)
            observer->removed = true;
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (auto& observer : observers_) {
        if (observer->target == target)
            observer->removed = true;
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const auto& o) { return o->removed; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The watcher hears of every post, even one with no observers, and before any handler runs.
    if (watcher_)
        watcher_(name);
    // A snapshot keeps the walk valid while handlers add or remove observers; the
    // removed flag keeps an observer removed meanwhile from being called.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : observers_) {
        if (observer->name == name)
            snapshot.push_back(observer);
    }
    for (const auto& observer : snapshot) {
        if (observer->removed)
            continue;
        // Holding the callback keeps it alive if the handler registers again and replaces it while
        // it is running.
        std::shared_ptr<Callback> callback = observer->callback;
        if (*callback)
            (*callback)(object);
    }
}

size_t NotificationCenter::getObserverCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](const auto& o) { return o->name == name; }));
}

void NotificationCenter::removeAll() {
    // Clearing the list alone would not stop a post under way from calling the rest of its
    // snapshot.
    for (auto& observer : observers_)
        observer->removed = true;
    observers_.clear();
}

}  // namespace engine
