// Fuzzes the JSON table reader and every record list: the bytes are parsed as one table
// and read as each table of the game, through the same record readers the lists use.
#include <map>
#include <memory>
#include <vector>

#include "Entity/Accessory.h"
#include "Entity/Animation/Ani.h"
#include "Entity/Avatar.h"
#include "Entity/Burdening.h"
#include "Entity/BurgerModel.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/DailyTask.h"
#include "Entity/Images.h"
#include "Entity/Item.h"
#include "Entity/JsonReader.h"
#include "Entity/Message.h"
#include "Entity/Module.h"
#include "Entity/PackBox.h"
#include "Entity/Path.h"
#include "Entity/RecordTable.h"
#include "Entity/Resource.h"
#include "Entity/Rewards.h"
#include "Entity/Role.h"
#include "Entity/RoleAction.h"
#include "Entity/Snacks.h"
#include "Entity/Sound.h"
#include "Entity/Toy.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace {

using Config = ConfigDataCenter;

// The lists keep these tables by ID, the others in table order.
template <typename T>
size_t keyed(const char* table, const rapidjson::Value* root) {
    std::map<int, std::unique_ptr<T>> records;
    RecordTable::readKeyed(table, root, records);
    return records.size();
}

template <typename T>
size_t ordered(const char* table, const rapidjson::Value* root) {
    std::vector<std::unique_ptr<T>> records;
    RecordTable::readAll(table, root, records);
    return records.size();
}

}  // namespace

namespace fuzz {

int jsonTable(const uint8_t* data, size_t size) {
    InputScope scope;
    std::string error;
    std::unique_ptr<JsonReader::ParsedDocument> parsed =
        JsonReader::parse(text(data, size), &error);
    if (!parsed) {
        if (error.empty())
            fail("a rejected table gives no reason");
        return 0;
    }
    const rapidjson::Value* root = &parsed->document;
    size_t count = 0;
    count += keyed<Item>(Config::PATH_ITEM, root);
    count += keyed<DailyTask>(Config::PATH_DAILYTASK, root);
    count += keyed<Role>(Config::PATH_ROLE, root);
    count += keyed<Ani>(Config::PATH_ANI, root);
    count += ordered<Images>(Config::PATH_IMAGES, root);
    count += ordered<PackBox>(Config::PATH_PACKBOX, root);
    count += ordered<Module>(Config::PATH_MODULE, root);
    count += ordered<Avatar>(Config::PATH_AVATAR, root);
    count += ordered<Rewards>(Config::PATH_REWARDS, root);
    count += ordered<Toy>(Config::PATH_TOY, root);
    count += ordered<Burdening>(Config::PATH_BURDENING, root);
    count += ordered<Accessory>(Config::PATH_ACCESSORY, root);
    count += ordered<BurgerModel>(Config::PATH_BURGERMODEL, root);
    count += ordered<Snacks>(Config::PATH_SNACKS, root);
    count += ordered<Resource>(Config::PATH_GATHER, root);
    count += ordered<RoleAction>(Config::PATH_ROLEACTION, root);
    count += ordered<Path>(Config::PATH_PATH, root);
    count += ordered<Sound>(Config::PATH_SOUND, root);
    count += ordered<Message>(Config::PATH_MESSAGE, root);
    // A list never holds more records than the table has elements.
    if (root->IsArray() && count > 19 * size_t(root->Size()))
        fail("more records than table elements");
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::jsonTable)
