// Names every configuration table of the game and hands out its parsed root (the array of
// records), through the JSON reader's cache.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Entity/TableSchema.h"
#include "Framework/Singleton.h"

#include <rapidjson/document.h>

class ConfigDataCenter : public kel::Singleton<ConfigDataCenter, kel::SingletonBase> {
  public:
    static constexpr const char* PATH_GATHER = "config/Gather.json";
    static constexpr const char* PATH_SOUND = "config/Sound.json";
    static constexpr const char* PATH_ANI = "config/Ani.json";
    static constexpr const char* PATH_MESSAGE = "config/Message.json";
    static constexpr const char* PATH_ITEM = "config/Item.json";
    static constexpr const char* PATH_IMAGES = "config/Images.json";
    static constexpr const char* PATH_ROLE = "config/Role.json";
    static constexpr const char* PATH_MODULE = "config/Module.json";
    static constexpr const char* PATH_DAILYTASK = "config/DailyTask.json";
    static constexpr const char* PATH_ROLEACTION = "config/RoleAction.json";
    static constexpr const char* PATH_PATH = "config/Path.json";
    static constexpr const char* PATH_AVATAR = "config/Avatar.json";
    static constexpr const char* PATH_REWARDS = "config/Rewards.json";
    static constexpr const char* PATH_TOY = "config/Toy.json";
    static constexpr const char* PATH_BURDENING = "config/Burdening.json";
    static constexpr const char* PATH_ACCESSORY = "config/Accessory.json";
    static constexpr const char* PATH_BURGERMODEL = "config/BurgerModel.json";
    static constexpr const char* PATH_SNACKS = "config/Snacks.json";
    static constexpr const char* PATH_PACKBOX = "config/PackBox.json";

    // Every table path, in the order the game first reads them.
    static const std::vector<std::string>& allTablePaths();

    // The root of a table (null when the file is missing or no JSON). The game never
    // purges: a table once read stays for the life of the process.
    const rapidjson::Value* gather();
    bool purgeGather();
    const rapidjson::Value* sound();
    bool purgeSound();
    const rapidjson::Value* animation();
    bool purgeAnimation();
    const rapidjson::Value* message();
    bool purgeMessage();
    const rapidjson::Value* item();
    bool purgeItem();
    const rapidjson::Value* images();
    bool purgeImages();
    const rapidjson::Value* roles();
    bool purgeRoles();
    const rapidjson::Value* module();
    bool purgeModule();
    const rapidjson::Value* dailyTask();
    bool purgeDailyTask();
    const rapidjson::Value* roleAction();
    bool purgeRoleAction();
    const rapidjson::Value* path();
    bool purgePath();
    const rapidjson::Value* avatar();
    bool purgeAvatar();
    const rapidjson::Value* rewards();
    bool purgeRewards();
    const rapidjson::Value* toys();
    bool purgeToys();
    const rapidjson::Value* burdening();
    bool purgeBurdening();
    const rapidjson::Value* accessory();
    bool purgeAccessory();
    const rapidjson::Value* burgerModel();
    bool purgeBurgerModel();
    const rapidjson::Value* snacks();
    bool purgeSnacks();
    const rapidjson::Value* packBox();
    bool purgePackBox();

    // Reads every table (checking each against its schema and the others).
    void loadAll();
    // The checked root of the table at `path` (one of allTablePaths), or null.
    const rapidjson::Value* table(const std::string& path) { return root(path.c_str()); }
    // Every record clamped or dropped and every table that could not be checked, since the
    // start, one line each (each line was also logged).
    const std::vector<std::string>& problems() const { return problems_; }
    // The tables read without a schema check (no schema file, or one that is no JSON).
    const std::vector<std::string>& uncheckedTables() const { return unchecked_; }

    ~ConfigDataCenter();

  private:
    friend class kel::Singleton<ConfigDataCenter, kel::SingletonBase>;
    ConfigDataCenter();
    static const rapidjson::Value* root(const char* path);
    // Checks a freshly parsed table against its schema and the tables it refers to.
    void prepare(const std::string& path, rapidjson::Document& table);
    // The compiled schema of a table path, or null with the reason in `problem`.
    const TableSchema::Compiled* schemaOf(const std::string& path, std::string* problem);
    void report(const std::string& line);
    const std::set<int>* idsOf(const std::string& table, const std::string& key);

    std::vector<std::string> problems_;
    std::set<std::string> preparing_;
    // Target tables found missing during the current check.
    std::set<std::string> unavailable_;
    std::vector<std::string> unchecked_;
    // The identifiers of "Table.Key", with the serial of the document they came from.
    struct KnownIds {
        uint64_t serial = 0;
        std::set<int> ids;
    };
    std::map<std::string, KnownIds> ids_;
    // Compiled schemas by schema path, for the search paths they were found along; kept
    // across purges of the tables.
    std::map<std::string, std::unique_ptr<TableSchema::Compiled>> schemas_;
    std::vector<std::string> schemaSearchPaths_;
};
