// The table names of the game and their accessors.
#include "Entity/ConfigDataCenter.h"

#include <algorithm>

#include "Entity/JsonReader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

// Gives out table roots from the JSON reader's cache and checks each table when it is parsed.
// Every accessor goes through root, whose callback runs prepare on a fresh document: it finds the
// compiled schema, checks the table and reports the resulting lines. Checking a reference calls
// idsOf, which opens the target table through root again, so checks can nest. The set preparing_
// marks the tables under check and stops circular references. A purge drops the parsed table, and
// the next access reads and checks it anew.
const rapidjson::Value* ConfigDataCenter::root(const char* path) {
    std::string name = path;
    // The reader caches the document only after this callback returns. A request for the same path
    // from inside the check would parse the file again, which is why idsOf turns away tables still
    // in preparing_.
    return JsonReader::instance()->open(
        path, [name](rapidjson::Document& table) { instance()->prepare(name, table); });
}

void ConfigDataCenter::report(const std::string& line) {
    // The line is passed as an argument, not as the format, because it may hold percent signs from
    // table text.
    engine::log("%s", line.c_str());
    problems_.push_back(line);
}

// The returned pointer belongs to schemas_. Nested checks may add schemas while a caller holds it,
// since each one sits behind its own unique_ptr; a change of the search paths frees it.
const TableSchema::Compiled* ConfigDataCenter::schemaOf(const std::string& path,
                                                        std::string* problem) {
    std::string schemaPath = TableSchema::schemaPathOf(path);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Compiled once per content pack: the same relative path along other search paths is
    // another file.
    if (files->getSearchPaths() != schemaSearchPaths_) {
        schemas_.clear();
        schemaSearchPaths_ = files->getSearchPaths();
    }
    const std::string& cacheKey = schemaPath;
    auto found = schemas_.find(cacheKey);
    if (found != schemas_.end())
        return found->second.get();
    std::string text = files->getStringFromFile(schemaPath);
    std::string error;
    // A missing and an empty schema file both give an empty text and skip the parser; error then
    // stays empty and the message carries no reason in brackets.
    auto schema = text.empty() ? nullptr : JsonReader::parse(text, &error);
    if (!schema) {
        // Not remembered: a schema added later is used from then on.
        *problem =
            path + ": no usable schema " + schemaPath + (error.empty() ? "" : " (" + error + ")");
        return nullptr;
    }
    return schemas_.emplace(cacheKey, TableSchema::compile(schema->document)).first->second.get();
}

// Runs before the document enters the cache, so changes made by the check are what every later
// reader sees.
void ConfigDataCenter::prepare(const std::string& path, rapidjson::Document& table) {
    std::string problem;
    const TableSchema::Compiled* schema = schemaOf(path, &problem);
    if (!schema) {
        // A pack without schemas (an old one, a test's small fixture) is read unchecked;
        // the content check reports it.
        bool listed = std::any_of(unchecked_.begin(), unchecked_.end(), [&path](const auto& line) {
            // A problem text starts with the table path and a colon, so this start-of-line test
            // keeps a table that is purged and read again from being listed twice.
            return line.rfind(path + ":", 0) == 0;
        });
        if (!listed)
            unchecked_.push_back(problem);
        return;
    }
    // Marked before the check starts: a table that refers to itself, or back to itself through
    // another table, then gets null from idsOf instead of recursing without end.
    preparing_.insert(path);
    std::vector<std::string> lines;
    // The table's own allocator is handed over so that values written by the check live as long as
    // the table.
    TableSchema::check(
        path, table, *schema,
        [this](const std::string& target, const std::string& key) { return idsOf(target, key); },
        lines, table.GetAllocator());
    preparing_.erase(path);
    // Cleared only when the outermost check ends. If A refers to B and B to a missing C, C stays
    // marked until A is finished, not just B.
    if (preparing_.empty())
        unavailable_.clear();
    // Tables pulled in by this check have already reported their own lines, so those come first in
    // the log.
    for (const std::string& line : lines)
        report(line);
}

// Collects the values of one key in a target table, or gives null when the reference cannot be
// judged. Table "Item" with key "ID" becomes the path "config/Item.json" and the cache name
// "Item.ID".
const std::set<int>* ConfigDataCenter::idsOf(const std::string& table, const std::string& key) {
    std::string path = "config/" + table + ".json";
    std::string name = table + "." + key;
    // A table being checked is not yet a target: its references are left unchecked.
    if (preparing_.count(path) > 0 || unavailable_.count(path) > 0)
        return nullptr;
    // May parse and check the target right here, inside the check of the table that refers to it.
    const rapidjson::Value* target = root(path.c_str());
    // A missing table is reported on its own (once for the whole check, not per record);
    // what refers to it is not dropped for that.
    if (!target || !target->IsArray()) {
        // The reader does not cache a failed read; without this mark each further reference would
        // try the file and log the failure again.
        unavailable_.insert(path);
        return nullptr;
    }
    // Worked out again when the table was read again: it may hold other records then.
    uint64_t serial = JsonReader::instance()->serialOf(path);
    // A new entry starts with serial 0, while document serials start at 1, so its identifiers are
    // collected on first use.
    KnownIds& known = ids_[name];
    if (known.serial != serial || serial == 0) {
        known.ids = TableSchema::idsOf(*target, key.c_str());
        known.serial = serial;
    }
    return &known.ids;
}

// A table already pulled in as a reference target comes from the cache when its turn arrives and
// is not checked twice.
void ConfigDataCenter::loadAll() {
    for (const std::string& path : allTablePaths())
        root(path.c_str());
}

ConfigDataCenter::ConfigDataCenter() = default;

// Empties the reader's whole cache, so no root handed out earlier may be used after this.
ConfigDataCenter::~ConfigDataCenter() {
    JsonReader::instance()->purgeAll();
}

const std::vector<std::string>& ConfigDataCenter::allTablePaths() {
    static const std::vector<std::string> paths = {
        PATH_GATHER,     PATH_SOUND,     PATH_ITEM,        PATH_IMAGES,  PATH_PACKBOX,
        PATH_MODULE,     PATH_DAILYTASK, PATH_AVATAR,      PATH_REWARDS, PATH_TOY,
        PATH_BURDENING,  PATH_ACCESSORY, PATH_BURGERMODEL, PATH_SNACKS,  PATH_ROLE,
        PATH_ROLEACTION, PATH_PATH,      PATH_MESSAGE,     PATH_ANI,
    };
    return paths;
}

const rapidjson::Value* ConfigDataCenter::gather() {
    return root(PATH_GATHER);
}

// True only if the table was in the cache. Roots obtained before the call dangle afterwards, as
// with every purge below.
bool ConfigDataCenter::purgeGather() {
    return JsonReader::instance()->purge(PATH_GATHER);
}

const rapidjson::Value* ConfigDataCenter::sound() {
    return root(PATH_SOUND);
}

bool ConfigDataCenter::purgeSound() {
    return JsonReader::instance()->purge(PATH_SOUND);
}

const rapidjson::Value* ConfigDataCenter::animation() {
    return root(PATH_ANI);
}

bool ConfigDataCenter::purgeAnimation() {
    return JsonReader::instance()->purge(PATH_ANI);
}

const rapidjson::Value* ConfigDataCenter::message() {
    return root(PATH_MESSAGE);
}

bool ConfigDataCenter::purgeMessage() {
    return JsonReader::instance()->purge(PATH_MESSAGE);
}

const rapidjson::Value* ConfigDataCenter::item() {
    return root(PATH_ITEM);
}

bool ConfigDataCenter::purgeItem() {
    return JsonReader::instance()->purge(PATH_ITEM);
}

const rapidjson::Value* ConfigDataCenter::images() {
    return root(PATH_IMAGES);
}

bool ConfigDataCenter::purgeImages() {
    return JsonReader::instance()->purge(PATH_IMAGES);
}

const rapidjson::Value* ConfigDataCenter::roles() {
    return root(PATH_ROLE);
}

bool ConfigDataCenter::purgeRoles() {
    return JsonReader::instance()->purge(PATH_ROLE);
}

const rapidjson::Value* ConfigDataCenter::module() {
    return root(PATH_MODULE);
}

bool ConfigDataCenter::purgeModule() {
    return JsonReader::instance()->purge(PATH_MODULE);
}

const rapidjson::Value* ConfigDataCenter::dailyTask() {
    return root(PATH_DAILYTASK);
}

bool ConfigDataCenter::purgeDailyTask() {
    return JsonReader::instance()->purge(PATH_DAILYTASK);
}

const rapidjson::Value* ConfigDataCenter::roleAction() {
    return root(PATH_ROLEACTION);
}

bool ConfigDataCenter::purgeRoleAction() {
    return JsonReader::instance()->purge(PATH_ROLEACTION);
}

const rapidjson::Value* ConfigDataCenter::path() {
    return root(PATH_PATH);
}

bool ConfigDataCenter::purgePath() {
    return JsonReader::instance()->purge(PATH_PATH);
}

const rapidjson::Value* ConfigDataCenter::avatar() {
    return root(PATH_AVATAR);
}

bool ConfigDataCenter::purgeAvatar() {
    return JsonReader::instance()->purge(PATH_AVATAR);
}

const rapidjson::Value* ConfigDataCenter::rewards() {
    return root(PATH_REWARDS);
}

bool ConfigDataCenter::purgeRewards() {
    return JsonReader::instance()->purge(PATH_REWARDS);
}

const rapidjson::Value* ConfigDataCenter::toys() {
    return root(PATH_TOY);
}

bool ConfigDataCenter::purgeToys() {
    return JsonReader::instance()->purge(PATH_TOY);
}

const rapidjson::Value* ConfigDataCenter::burdening() {
    return root(PATH_BURDENING);
}

bool ConfigDataCenter::purgeBurdening() {
    return JsonReader::instance()->purge(PATH_BURDENING);
}

const rapidjson::Value* ConfigDataCenter::accessory() {
    return root(PATH_ACCESSORY);
}

bool ConfigDataCenter::purgeAccessory() {
    return JsonReader::instance()->purge(PATH_ACCESSORY);
}

const rapidjson::Value* ConfigDataCenter::burgerModel() {
    return root(PATH_BURGERMODEL);
}

bool ConfigDataCenter::purgeBurgerModel() {
    return JsonReader::instance()->purge(PATH_BURGERMODEL);
}

const rapidjson::Value* ConfigDataCenter::snacks() {
    return root(PATH_SNACKS);
}

bool ConfigDataCenter::purgeSnacks() {
    return JsonReader::instance()->purge(PATH_SNACKS);
}

const rapidjson::Value* ConfigDataCenter::packBox() {
    return root(PATH_PACKBOX);
}

// The next packBox() call parses the file under a new serial, which makes idsOf collect its
// identifiers again.
bool ConfigDataCenter::purgePackBox() {
    return JsonReader::instance()->purge(PATH_PACKBOX);
}
