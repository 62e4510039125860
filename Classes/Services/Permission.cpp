// Per-record unlock flags and counters.
#include "Services/Permission.h"

#include "engine/UserDefault.h"

// Each call goes straight to the user-default store with no copy held here, so a read gives what
// the last write left. The key is passed on unchanged, with nothing added to tell a flag from a
// counter.
Permission* Permission::getInstance() {
    static Permission* permission = new Permission();
    return permission;
}

bool Permission::getItemPermission(const std::string& key) {
    return engine::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
}

void Permission::unlockItemPermission(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(key.c_str(), true);
    store->flush();
}

// Stores false instead of removing the key; getItemPermission answers the same for both.
void Permission::lockItemPermission(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(key.c_str(), false);
    store->flush();
}

int Permission::getItemCount(const std::string& key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), 0);
}

// Replaces the count and checks no range, so a caller that adds must read getItemCount first.
void Permission::setItemCount(const std::string& key, int count) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key.c_str(), count);
    store->flush();
}
