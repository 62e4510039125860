// Building and lookups of the item-like record lists.
#include "Entity/ItemList.h"

#include <algorithm>

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"

using RecordTable::filter;
using RecordTable::findById;
using RecordTable::findFirst;
using RecordTable::pointers;

// Owns the typed records and answers lookups with plain pointers to them. The first getInstance
// call runs the constructor, which fetches each table root from ConfigDataCenter and turns its
// records into objects. Items and day plans sit in maps for keyed lookup, the other kinds in
// vectors that are searched from the front. The list getters build a new vector on each call, but
// its pointers still belong to this object, so callers must not delete them.
ItemList* ItemList::getInstance() {
    static ItemList* list = new ItemList();
    return list;
}

ItemList::ItemList() {
    // Each config call below may be the first access to its table and then parses and checks it
    // here. A missing table gives a null root, which is passed on as it is.
    ConfigDataCenter* config = ConfigDataCenter::instance();
    RecordTable::readKeyed(ConfigDataCenter::PATH_ITEM, config->item(), items_);
    RecordTable::readAll(ConfigDataCenter::PATH_IMAGES, config->images(), images_);
    RecordTable::readAll(ConfigDataCenter::PATH_PACKBOX, config->packBox(), packBoxes_);
    RecordTable::readAll(ConfigDataCenter::PATH_MODULE, config->module(), modules_);
    RecordTable::readKeyed(ConfigDataCenter::PATH_DAILYTASK, config->dailyTask(), dailyTasks_);
    RecordTable::readAll(ConfigDataCenter::PATH_AVATAR, config->avatar(), avatars_);
    RecordTable::readAll(ConfigDataCenter::PATH_REWARDS, config->rewards(), rewards_);
    RecordTable::readAll(ConfigDataCenter::PATH_TOY, config->toys(), toys_);
    RecordTable::readAll(ConfigDataCenter::PATH_BURDENING, config->burdening(), burdening_);
    RecordTable::readAll(ConfigDataCenter::PATH_ACCESSORY, config->accessory(), accessories_);
    RecordTable::readAll(ConfigDataCenter::PATH_BURGERMODEL, config->burgerModel(), burgerModels_);
    RecordTable::readAll(ConfigDataCenter::PATH_SNACKS, config->snacks(), snacks_);
}

Item* ItemList::getItemByID(int id) const {
    return RecordTable::findKeyed(items_, id);
}

Images* ItemList::getImageById(int id) const {
    return findById(images_, id);
}

Module* ItemList::getModuleByID(int id) const {
    return findById(modules_, id);
}

std::vector<Module*> ItemList::getModules() const {
    return pointers(modules_);
}

Module* ItemList::getModuleByWindowID(int windowId) const {
    // One module can serve several windows: with a WindowID list of 3 and 7 it is found for
    // either.
    return findFirst(modules_, [windowId](const Module& module) {
        return std::find(module.WindowID.begin(), module.WindowID.end(), windowId) !=
               module.WindowID.end();
    });
}

DailyTask* ItemList::getDailyTaskByDay(int day) const {
    // The day number is the map key as it stands; days past the last plan are not wrapped round to
    // earlier ones.
    return RecordTable::findKeyed(dailyTasks_, day);
}

PackBox* ItemList::getPackBoxById(int id) const {
    return findById(packBoxes_, id);
}

PackBox* ItemList::getPackBoxByKey(const std::string& key) const {
    // The key must match exactly, including upper and lower case.
    return findFirst(packBoxes_, [&key](const PackBox& box) { return box.Key == key; });
}

std::vector<PackBox*> ItemList::getPackBoxs() const {
    return pointers(packBoxes_);
}

Avatar* ItemList::getAvatarByID(int id) const {
    // Avatar has no ID member, so its AvatarID is compared here instead of going through findById.
    return findFirst(avatars_, [id](const Avatar& avatar) { return avatar.AvatarID == id; });
}

std::vector<Avatar*> ItemList::getAvatarClass(int classId) const {
    std::vector<Avatar*> result =
        filter(avatars_, [classId](const Avatar& avatar) { return avatar.ClassID == classId; });
    // The stable sort keeps avatars of equal Index in the order they were collected. Only the
    // result's pointers move; avatars_ keeps its order.
    std::stable_sort(result.begin(), result.end(),
                     [](const Avatar* a, const Avatar* b) { return a->Index < b->Index; });
    return result;
}

std::vector<Avatar*> ItemList::getAvatars() const {
    return pointers(avatars_);
}

std::vector<Rewards*> ItemList::getRewards() const {
    return pointers(rewards_);
}

Rewards* ItemList::getRewardById(int id) const {
    return findById(rewards_, id);
}

std::vector<Rewards*> ItemList::getRewardsByType(int type) const {
    return filter(rewards_, [type](const Rewards& reward) { return reward.Type == type; });
}

Toy* ItemList::getToyByID(int id) const {
    return findById(toys_, id);
}

std::vector<Toy*> ItemList::getToyList() const {
    return pointers(toys_);
}

Burdening* ItemList::getBurdeningById(int id) const {
    return findById(burdening_, id);
}

std::vector<Burdening*> ItemList::getBurdening() const {
    return pointers(burdening_);
}

Accessory* ItemList::getAccessoryById(int id) const {
    return findById(accessories_, id);
}

std::vector<Accessory*> ItemList::getAccessory() const {
    return pointers(accessories_);
}

std::vector<Accessory*> ItemList::getAccessoryByType(int type) const {
    return filter(accessories_,
                  [type](const Accessory& accessory) { return accessory.Type == type; });
}

BurgerModel* ItemList::getBurgerModelById(int id) const {
    return findById(burgerModels_, id);
}

// Despite the singular name this gives the whole list, as do getBurdening, getAccessory and
// getSnacks.
std::vector<BurgerModel*> ItemList::getBurgerModel() const {
    return pointers(burgerModels_);
}

Snacks* ItemList::getSnacksById(int id) const {
    return findById(snacks_, id);
}

std::vector<Snacks*> ItemList::getSnacks() const {
    return pointers(snacks_);
}

std::vector<Item*> ItemList::getItems() const {
    // The items come from a map, so they follow ascending key rather than their order in the
    // table.
    return pointers(items_);
}

std::vector<Images*> ItemList::getImages() const {
    return pointers(images_);
}

std::vector<DailyTask*> ItemList::getDailyTasks() const {
    // Also held in a map, so the plans come in ascending day order.
    return pointers(dailyTasks_);
}
