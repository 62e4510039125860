// The action manager: each node's actions in the order they were run, stepped once per
// frame, kept safe against starting, stopping and node removal from inside callbacks.
#include "engine/ActionManager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

struct RunningAction {
    RefPtr<Action> action;  // null once removed; the slot goes at the next purge
    // The update during which it was added (0: outside any update); it first steps in the
    // update after that one.
    uint64_t addedInUpdate = 0;
};

struct TargetEntry {
    Node* node = nullptr;
    std::vector<RunningAction> actions;
    // Its place in Impl::entries (kept up to date by the purge).
    size_t slot = 0;
    bool paused = false;
    // The node was forgotten (cleanup or destruction); the entry goes at the next purge.
    bool removed = false;
    // Listed for the next purge: an action left, the entry was resumed or removed.
    bool dirty = false;
    // Neither paused nor removed: listed in Impl::stepping.
    bool steps = false;
};

using DroppedAction = RefPtr<Action>;

}  // namespace

struct ActionManager::Impl {
    // Entries in the order their nodes first got an action or a pause: the stepping order.
    // Entries are only erased by purge(), never while an update or a removal runs, so
    // pointers to them stay valid across callbacks.
    std::vector<std::unique_ptr<TargetEntry>> entries;
    // The entries that step, in stepping order: most entries belong to paused nodes (off
    // the stage, or not yet on it), and the frame's walk never reads them.
    std::vector<TargetEntry*> stepping;
    // Bumped whenever `stepping` changes, so a walk knows to find its place again.
    uint64_t steppingVersion = 0;
    std::unordered_map<const Node*, TargetEntry*> byNode;
    // The entries a purge has to look at; nothing else changes between two purges.
    std::vector<TargetEntry*> dirty;
    uint64_t updateSerial = 0;
    int busyDepth = 0;
    bool updating = false;
    bool needsPurge = false;

    TargetEntry* find(const Node* node) const {
        const auto it = byNode.find(node);
        return it == byNode.end() ? nullptr : it->second;
    }

    TargetEntry* findOrCreate(Node* node, bool paused) {
        if (TargetEntry* entry = find(node)) {
            return entry;
        }
        entries.push_back(std::make_unique<TargetEntry>());
        TargetEntry* entry = entries.back().get();
        entry->node = node;
        entry->slot = entries.size() - 1;
        entry->paused = paused;
        byNode.emplace(node, entry);
        refresh(entry);
        return entry;
    }

    // After a change of the entry's pause or removal.
    void refresh(TargetEntry* entry) {
        const bool steps = !entry->removed && !entry->paused;
        if (steps == entry->steps) {
            return;
        }
        entry->steps = steps;
        const auto place = std::lower_bound(
            stepping.begin(), stepping.end(), entry->slot,
            [](const TargetEntry* listed, size_t slot) { return listed->slot < slot; });
        if (steps) {
            stepping.insert(place, entry);
        } else if (place != stepping.end() && *place == entry) {
            stepping.erase(place);
        }
        ++steppingVersion;
    }

    void markDirty(TargetEntry* entry) {
        if (!entry->dirty) {
            entry->dirty = true;
            dirty.push_back(entry);
        }
        needsPurge = true;
    }

    // Takes the action out of its slot; stop() and the release happen in finish().
    void take(TargetEntry* entry, RunningAction& slot, std::vector<DroppedAction>& dropped) {
        slot.action->managedTarget_ = nullptr;
        dropped.push_back(std::move(slot.action));
        markDirty(entry);
    }

    // Stops and releases dropped actions once the bookkeeping is consistent: a release can
    // destroy closures that hold nodes, whose destructors come back here.
    void finish(std::vector<DroppedAction>& dropped) {
        ++busyDepth;
        for (DroppedAction& action : dropped) {
            action->stop();
        }
        dropped.clear();
        --busyDepth;
        purgeIfIdle();
    }

    void purgeIfIdle() {
        if (busyDepth > 0 || !needsPurge) {
            return;
        }
        needsPurge = false;
        bool anyGone = false;
        for (TargetEntry* entry : dirty) {
            entry->dirty = false;
            auto& actions = entry->actions;
            actions.erase(std::remove_if(actions.begin(), actions.end(),
                                         [](const RunningAction& a) { return !a.action; }),
                          actions.end());
            // A node with nothing to run and no pause to remember needs no entry.
            if (!entry->removed && actions.empty() && !entry->paused) {
                byNode.erase(entry->node);
                entry->removed = true;
                entry->steps = false;
            }
            anyGone = anyGone || entry->removed;
        }
        dirty.clear();
        if (!anyGone) {
            return;
        }
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const auto& entry) { return entry->removed; }),
                      entries.end());
        stepping.clear();
        for (size_t i = 0; i < entries.size(); ++i) {
            TargetEntry* entry = entries[i].get();
            entry->slot = i;
            if (entry->steps) {
                stepping.push_back(entry);
            }
        }
        ++steppingVersion;
    }

    template <typename Predicate>
    void removeMatching(const Node* node, Predicate matches, bool firstOnly) {
        TargetEntry* entry = find(node);
        if (!entry) {
            return;
        }
        std::vector<DroppedAction> dropped;
        for (RunningAction& slot : entry->actions) {
            if (slot.action && matches(*slot.action)) {
                take(entry, slot, dropped);
                if (firstOnly) {
                    break;
                }
            }
        }
        finish(dropped);
    }

    void stepEntry(TargetEntry* entry, float dt) {
        // The node stays alive while its actions run, even if a callback removes it.
        RefPtr<Node> keepNode(entry->node);
        // Indexing, not iterators: callbacks may append actions to this very list.
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->removed || entry->paused) {
                break;
            }
            if (!entry->actions[i].action || entry->actions[i].addedInUpdate == updateSerial) {
                continue;
            }
            RefPtr<Action> action = entry->actions[i].action;
            action->step(dt);
            // A finished action leaves its node at once (unless a callback already took it).
            if (!entry->removed && action->isDone() && entry->actions[i].action == action.get()) {
                std::vector<DroppedAction> dropped;
                take(entry, entry->actions[i], dropped);
                finish(dropped);
            }
        }
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    // Nodes released here may come back through removeAllActionsFromTarget; they find
    // nothing left.
    auto entries = std::move(impl_->entries);
    impl_->stepping.clear();
    impl_->byNode.clear();
    impl_->dirty.clear();
    ++impl_->busyDepth;
    std::vector<DroppedAction> dropped;
    for (auto& entry : entries) {
        for (RunningAction& running : entry->actions) {
            if (running.action) {
                running.action->managedTarget_ = nullptr;
                dropped.push_back(std::move(running.action));
            }
        }
    }
    for (DroppedAction& action : dropped) {
        action->stop();
    }
    dropped.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: an action needs both an action and a node");
        return;
    }
    if (action->managedTarget_) {
        log("ActionManager: the action is already running; run a clone instead");
        return;
    }
    TargetEntry* entry = impl_->findOrCreate(target, paused);
    action->managedTarget_ = target;
    entry->actions.push_back(
        {RefPtr<Action>(action), impl_->updating ? impl_->updateSerial : uint64_t{0}});
    // Bound and its starting values captured now; its first step comes with the next update.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managedTarget_) {
        return;
    }
    impl_->removeMatching(
        action->managedTarget_, [action](const Action& a) { return &a == action; }, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = impl_->find(target);
    if (!entry) {
        return;
    }
    // Forget the node first: it may be in its destructor, and its address can be reused.
    impl_->byNode.erase(target);
    entry->removed = true;
    impl_->refresh(entry);
    impl_->markDirty(entry);
    std::vector<DroppedAction> dropped;
    for (RunningAction& slot : entry->actions) {
        if (slot.action) {
            impl_->take(entry, slot, dropped);
        }
    }
    impl_->finish(dropped);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> nodes;
    for (const auto& entry : impl_->entries) {
        if (!entry->removed) {
            nodes.push_back(entry->node);
        }
    }
    for (Node* node : nodes) {
        removeAllActionsFromTarget(node);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    impl_->removeMatching(
        target, [tag](const Action& a) { return a.getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    impl_->removeMatching(
        target, [tag](const Action& a) { return a.getTag() == tag; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetEntry* entry = impl_->find(target)) {
        for (const RunningAction& slot : entry->actions) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = impl_->find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const RunningAction& a) { return a.action; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target) {
        TargetEntry* entry = impl_->findOrCreate(target, true);
        entry->paused = true;
        impl_->refresh(entry);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = impl_->find(target)) {
        entry->paused = false;
        impl_->refresh(entry);
        impl_->markDirty(entry);
        impl_->purgeIfIdle();
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // Only the scheduler steps actions, once a frame; a second step from inside an action
    // would walk the entries it is changing.
    if (!ENGINE_ASSERT(!impl_->updating, "ActionManager: update called from inside an update"))
        return;
    impl_->updating = true;
    ++impl_->updateSerial;
    ++impl_->busyDepth;
    // The entries in stepping order, each as it is when the walk reaches it: one resumed or
    // appended by a callback steps in this update if it comes after the entry being stepped
    // (an appended entry's actions still wait for the next update). Slots do not change
    // while the walk runs, so the walk's place is the slot it stepped last.
    auto& stepping = impl_->stepping;
    size_t next = 0;
    size_t lastSlot = 0;
    uint64_t version = impl_->steppingVersion;
    while (true) {
        if (version != impl_->steppingVersion) {
            version = impl_->steppingVersion;
            next = next == 0 ? 0
                             : size_t(std::upper_bound(stepping.begin(), stepping.end(), lastSlot,
                                                       [](size_t slot, const TargetEntry* listed) {
                                                           return slot < listed->slot;
                                                       }) -
                                      stepping.begin());
        }
        if (next >= stepping.size()) {
            break;
        }
        TargetEntry* entry = stepping[next++];
        lastSlot = entry->slot;
        impl_->stepEntry(entry, dt);
    }
    --impl_->busyDepth;
    impl_->updating = false;
    impl_->purgeIfIdle();
}

}  // namespace engine
