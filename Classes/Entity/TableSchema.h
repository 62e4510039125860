// Checks a configuration table against its JSON Schema (res/config/schema/): integers out
// of the schema's range are clamped to it, records that still fail (a missing field, a
// wrong type, a broken list text) are dropped, and so are records whose references name no
// record of another table. Each change is one problem line naming file, record and field.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

class TableSchema {
  public:
    // The schema file of a table path: "config/Toy.json" -> "config/schema/Toy.schema.json".
    static std::string schemaPathOf(const std::string& tablePath);
    // The table name of a table path: "config/Toy.json" -> "Toy".
    static std::string tableNameOf(const std::string& tablePath);

    // The identifiers of a target "Table.Key", or null when the table cannot be checked
    // against (missing, unreadable, or being read itself).
    using IdLookup =
        std::function<const std::set<int>*(const std::string& table, const std::string& key)>;

    // Clamps, mends and drops records of `root` (the table's array) as the schema says; a
    // root that is no array is emptied. References ("x-ref") are checked through `ids`
    // (none when it is empty); values listed under "x-none" mean "nothing" and are never
    // looked up. Problems are appended, one line each.
    static void check(const std::string& tablePath, rapidjson::Value& root,
                      const rapidjson::Value& schema, const IdLookup& ids,
                      std::vector<std::string>& problems,
                      rapidjson::Value::AllocatorType& allocator);

    // The member of an object, or null (also when `object` is no object).
    static const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* key);
    // The text of a string value; empty for null or any other type.
    static std::string textOf(const rapidjson::Value* value);

    // The integer values under `key` of the table's records.
    static std::set<int> idsOf(const rapidjson::Value& root, const char* key);

    // The integers a reference field holds: the value itself, a brace list "{1,2}" or the
    // ids of "id|count" pairs.
    static std::vector<int> referencedIds(const rapidjson::Value& value, const std::string& list);
};
