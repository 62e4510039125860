// Checks a configuration table against its JSON Schema (res/config/schema/): integers out
// of the schema's range are clamped to it, records that still fail (a missing field, a
// wrong type, a broken list text) are dropped, and so are records whose references name no
// record of another table. Each change is one problem line naming file, record and field.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/schema.h>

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

    // A schema made ready for checking: its record rules compiled for the validator, and
    // the ranges and references of its fields listed once. It keeps its own copy of the
    // schema, so it may outlive the document it was made from.
    class Compiled;
    static std::unique_ptr<Compiled> compile(const rapidjson::Value& schema);

    // Clamps, mends and drops records of `root` (the table's array) as the schema says; a
    // root that is no array is emptied. References ("x-ref") are checked through `ids`
    // (none when it is empty; each target is asked for once per check); values listed
    // under "x-none" mean "nothing" and are never looked up. Problems are appended, one
    // line each.
    static void check(const std::string& tablePath, rapidjson::Value& root, const Compiled& schema,
                      const IdLookup& ids, std::vector<std::string>& problems,
                      rapidjson::Value::AllocatorType& allocator);
    // As above, compiling the schema first.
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

// The compiled form of a schema: everything the check of one record needs, worked out
// from the schema once instead of once per record.
class TableSchema::Compiled {
  public:
    struct Range {
        std::string field;
        const rapidjson::Value* low = nullptr;
        const rapidjson::Value* high = nullptr;
    };
    struct Reference {
        std::string field;
        std::string target;  // "Table.Key"
        std::string table;
        std::string key;
        std::set<int> none;
        int cleared = 0;
        std::string list;
        std::string dangling;
        // Its place among `fields` (-1 when the direct check is off).
        int fieldIndex = -1;
    };

    // How a field's value is checked without the validator; a field it cannot judge
    // (an unknown keyword or pattern) leaves the record to the validator.
    enum class Pattern { NONE, POINT, PAIRS, BRACE, OTHER };
    struct Field {
        std::string name;
        bool isInteger = false;
        bool isString = false;
        bool required = false;
        const rapidjson::Value* low = nullptr;
        const rapidjson::Value* high = nullptr;
        unsigned minLength = 0;
        Pattern pattern = Pattern::NONE;
        // A required name without a rule of its own: any value passes.
        bool any = false;
        // A "type" or keyword the direct check does not know.
        bool unjudged = false;
    };

    // The rules keep their texts in a pool: they live as long as the process, and texts
    // the validator allocates one by one would not be seen as held by leak checkers.
    using Rules =
        rapidjson::GenericSchemaDocument<rapidjson::Value, rapidjson::MemoryPoolAllocator<>>;
    using Validator = rapidjson::GenericSchemaValidator<Rules>;

    rapidjson::Document copy;
    const rapidjson::Value* itemSchema = nullptr;
    std::unique_ptr<Rules> rules;
    std::string key;
    std::vector<Range> ranges;
    std::vector<Reference> references;
    // The properties (then required names the properties lack), in schema order, for the
    // direct check; `direct` is false when the record rules hold more than it knows.
    std::vector<Field> fields;
    bool direct = false;
    // The place of the "x-key" field among `fields`, or -1.
    int keyIndex = -1;
};
