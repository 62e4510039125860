// The typed records of everything the player handles (items, pictures, boxes, snacks,
// ingredients, burger layers and recipes, avatar clothes, rewards, toys, hall modules and
// day plans), built once from the tables and looked up by identifier, key, class or type.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Entity/Accessory.h"
#include "Entity/Avatar.h"
#include "Entity/Burdening.h"
#include "Entity/BurgerModel.h"
#include "Entity/DailyTask.h"
#include "Entity/Images.h"
#include "Entity/Item.h"
#include "Entity/Module.h"
#include "Entity/PackBox.h"
#include "Entity/Rewards.h"
#include "Entity/Snacks.h"
#include "Entity/Toy.h"
#include "engine/Ref.h"

class ItemList : public engine::Ref {
  public:
    // Built from the tables on the first call; lives for the process.
    static ItemList* getInstance();

    Item* getItemByID(int id) const;
    Images* getImageById(int id) const;

    Module* getModuleByID(int id) const;
    std::vector<Module*> getModules() const;
    // The first module in table order whose WindowID list holds the window id.
    Module* getModuleByWindowID(int windowId) const;

    DailyTask* getDailyTaskByDay(int day) const;

    PackBox* getPackBoxById(int id) const;
    PackBox* getPackBoxByKey(const std::string& key) const;
    std::vector<PackBox*> getPackBoxs() const;

    Avatar* getAvatarByID(int id) const;
    // The avatars of the class sorted by Index, ascending.
    std::vector<Avatar*> getAvatarClass(int classId) const;
    std::vector<Avatar*> getAvatars() const;

    std::vector<Rewards*> getRewards() const;
    Rewards* getRewardById(int id) const;
    std::vector<Rewards*> getRewardsByType(int type) const;

    Toy* getToyByID(int id) const;
    std::vector<Toy*> getToyList() const;

    Burdening* getBurdeningById(int id) const;
    std::vector<Burdening*> getBurdening() const;

    Accessory* getAccessoryById(int id) const;
    std::vector<Accessory*> getAccessory() const;
    std::vector<Accessory*> getAccessoryByType(int type) const;

    BurgerModel* getBurgerModelById(int id) const;
    std::vector<BurgerModel*> getBurgerModel() const;

    Snacks* getSnacksById(int id) const;
    std::vector<Snacks*> getSnacks() const;

    std::vector<Item*> getItems() const;
    std::vector<Images*> getImages() const;
    std::vector<DailyTask*> getDailyTasks() const;

  private:
    ItemList();

    std::map<int, std::unique_ptr<Item>> items_;
    std::vector<std::unique_ptr<Images>> images_;
    std::vector<std::unique_ptr<PackBox>> packBoxes_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::map<int, std::unique_ptr<DailyTask>> dailyTasks_;
    std::vector<std::unique_ptr<Avatar>> avatars_;
    std::vector<std::unique_ptr<Rewards>> rewards_;
    std::vector<std::unique_ptr<Toy>> toys_;
    std::vector<std::unique_ptr<Burdening>> burdening_;
    std::vector<std::unique_ptr<Accessory>> accessories_;
    std::vector<std::unique_ptr<BurgerModel>> burgerModels_;
    std::vector<std::unique_ptr<Snacks>> snacks_;
};
