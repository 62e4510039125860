// Schema and reference checks of the configuration tables.
#include "Entity/TableSchema.h"

#include <cstdint>
#include <limits>

#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>

#include "Entity/RecordReader.h"
#include "Framework/KelUtils.h"

namespace {

constexpr auto memberOf = &TableSchema::memberOf;
constexpr auto textOf = &TableSchema::textOf;

// "record 3 (ID 6)": the position in the file, and the record's key when it has one.
std::string recordName(const rapidjson::Value& schema, const rapidjson::Value& record,
                       rapidjson::SizeType index) {
    std::string name = "record " + std::to_string(index);
    std::string key = textOf(memberOf(schema, "x-key"));
    if (key.empty())
        return name;
    const rapidjson::Value* id = memberOf(record, key.c_str());
    if (id && id->IsInt64())
        name += " (" + key + " " + std::to_string(id->GetInt64()) + ")";
    return name;
}

// The value as a 64-bit integer; numbers above that range count as the largest.
bool integerOf(const rapidjson::Value& value, int64_t& out) {
    if (value.IsInt64()) {
        out = value.GetInt64();
        return true;
    }
    if (value.IsUint64()) {
        out = std::numeric_limits<int64_t>::max();
        return true;
    }
    return false;
}

// Clamps every integer field of the record to its schema range.
void clampRecord(const std::string& tablePath, const rapidjson::Value& properties,
                 rapidjson::Value& record, const std::string& name,
                 std::vector<std::string>& problems) {
    for (auto property = properties.MemberBegin(); property != properties.MemberEnd(); ++property) {
        const rapidjson::Value& rule = property->value;
        if (textOf(memberOf(rule, "type")) != "integer")
            continue;
        auto field = record.FindMember(property->name.GetString());
        int64_t value = 0;
        if (field == record.MemberEnd() || !integerOf(field->value, value))
            continue;
        const rapidjson::Value* low = memberOf(rule, "minimum");
        const rapidjson::Value* high = memberOf(rule, "maximum");
        int64_t bound = value;
        if (low && low->IsInt64() && value < low->GetInt64())
            bound = low->GetInt64();
        if (high && high->IsInt64() && value > high->GetInt64())
            bound = high->GetInt64();
        if (bound == value)
            continue;
        problems.push_back(tablePath + ": " + name + ": field \"" + property->name.GetString() +
                           "\" is " + std::to_string(value) + ", outside its range; clamped to " +
                           std::to_string(bound));
        field->value.SetInt64(bound);
    }
}

// The field a failed validation is about: the one the pointer names, else the first
// required field the record lacks.
std::string failedField(const rapidjson::Value& itemSchema, const rapidjson::Value& record,
                        const rapidjson::Pointer& pointer) {
    if (pointer.GetTokenCount() > 0)
        return std::string(pointer.GetTokens()[0].name, pointer.GetTokens()[0].length);
    if (const rapidjson::Value* required = memberOf(itemSchema, "required")) {
        if (required->IsArray()) {
            for (const auto& key : required->GetArray()) {
                if (key.IsString() && !memberOf(record, key.GetString()))
                    return key.GetString();
            }
        }
    }
    return "";
}

std::string describeFailure(const std::string& keyword, const rapidjson::Value& record,
                            const std::string& field) {
    if (keyword == "required")
        return "is missing";
    if (keyword == "type") {
        const rapidjson::Value* value = memberOf(record, field.c_str());
        if (value && value->IsNumber() && !value->IsInt64())
            return "is not a whole number in range";
        return "has the wrong type";
    }
    if (keyword == "pattern")
        return "is not written as the table expects";
    if (keyword == "minLength")
        return "is empty";
    return "fails \"" + keyword + "\"";
}

std::set<int> noneValuesOf(const rapidjson::Value& rule, int* first) {
    std::set<int> none;
    if (const rapidjson::Value* nothing = memberOf(rule, "x-none")) {
        if (nothing->IsArray()) {
            for (const auto& value : nothing->GetArray()) {
                if (!value.IsInt())
                    continue;
                if (none.empty() && first)
                    *first = value.GetInt();
                none.insert(value.GetInt());
            }
        }
    }
    return none;
}

std::string braceList(const std::vector<int>& ids) {
    std::string text = "{";
    for (size_t k = 0; k < ids.size(); ++k)
        text += (k ? "," : "") + std::to_string(ids[k]);
    return text + "}";
}

// Checks the record's references. A dangling one is, as its rule's "x-dangling" says,
// taken out of its list ("remove"), set to the first "nothing" value ("clear"), reported
// and left for the game to skip ("keep"), or drops the record (the default): the reason
// is returned then.
std::string checkRecordReferences(const std::string& tablePath, const rapidjson::Value& properties,
                                  rapidjson::Value& record, const std::string& name,
                                  const TableSchema::IdLookup& ids,
                                  std::vector<std::string>& problems,
                                  rapidjson::Value::AllocatorType& allocator) {
    for (auto property = properties.MemberBegin(); property != properties.MemberEnd(); ++property) {
        const rapidjson::Value& rule = property->value;
        std::string target = textOf(memberOf(rule, "x-ref"));
        size_t dot = target.find('.');
        auto field = record.FindMember(property->name.GetString());
        if (dot == std::string::npos || field == record.MemberEnd())
            continue;
        const std::set<int>* known = ids(target.substr(0, dot), target.substr(dot + 1));
        if (!known)
            continue;
        int cleared = 0;
        std::set<int> none = noneValuesOf(rule, &cleared);
        std::string list = textOf(memberOf(rule, "x-list"));
        std::string dangling = textOf(memberOf(rule, "x-dangling"));
        std::vector<int> kept;
        std::vector<int> unknown;
        for (int id : TableSchema::referencedIds(field->value, list)) {
            if (none.count(id) == 0 && known->count(id) == 0)
                unknown.push_back(id);
            else
                kept.push_back(id);
        }
        if (unknown.empty())
            continue;
        std::string what = "field \"" + std::string(property->name.GetString()) + "\" names " +
                           target.substr(0, dot) + " " + std::to_string(unknown.front()) +
                           ", which does not exist";
        if (dangling == "remove" && list == "brace") {
            problems.push_back(tablePath + ": " + name + ": " + what + "; taken out of the list");
            std::string text = braceList(kept);
            field->value.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()),
                                   allocator);
        } else if (dangling == "keep") {
            problems.push_back(tablePath + ": " + name + ": " + what +
                               "; kept, the game goes on without it");
        } else if (dangling == "clear" && field->value.IsInt()) {
            problems.push_back(tablePath + ": " + name + ": " + what + "; read as " +
                               std::to_string(cleared));
            field->value.SetInt(cleared);
        } else {
            return what;
        }
    }
    return "";
}

}  // namespace

const rapidjson::Value* TableSchema::memberOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string TableSchema::textOf(const rapidjson::Value* value) {
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string();
}

std::string TableSchema::tableNameOf(const std::string& tablePath) {
    size_t slash = tablePath.find_last_of('/');
    std::string file = slash == std::string::npos ? tablePath : tablePath.substr(slash + 1);
    size_t dot = file.rfind(".json");
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string TableSchema::schemaPathOf(const std::string& tablePath) {
    size_t slash = tablePath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : tablePath.substr(0, slash + 1);
    return folder + "schema/" + tableNameOf(tablePath) + ".schema.json";
}

void TableSchema::check(const std::string& tablePath, rapidjson::Value& root,
                        const rapidjson::Value& schema, const IdLookup& ids,
                        std::vector<std::string>& problems,
                        rapidjson::Value::AllocatorType& allocator) {
    if (!root.IsArray()) {
        problems.push_back(tablePath + ": the table is not an array of records; read as empty");
        root.SetArray();
        return;
    }
    const rapidjson::Value* itemSchema = memberOf(schema, "items");
    const rapidjson::Value* properties = itemSchema ? memberOf(*itemSchema, "properties") : nullptr;
    if (!itemSchema || !itemSchema->IsObject() || !properties || !properties->IsObject()) {
        problems.push_back(tablePath + ": its schema has no record rules; nothing checked");
        return;
    }
    rapidjson::SchemaDocument rules(*itemSchema);
    // Indices name the records as the file has them, also after earlier ones are dropped.
    rapidjson::SizeType index = 0;
    for (rapidjson::SizeType i = 0; i < root.Size(); ++index) {
        rapidjson::Value& record = root[i];
        std::string name = recordName(schema, record, index);
        if (record.IsObject())
            clampRecord(tablePath, *properties, record, name, problems);
        rapidjson::SchemaValidator validator(rules);
        std::string why;
        if (!record.Accept(validator)) {
            if (!record.IsObject()) {
                why = "is not an object";
            } else {
                std::string keyword = validator.GetInvalidSchemaKeyword();
                std::string field =
                    failedField(*itemSchema, record, validator.GetInvalidDocumentPointer());
                why = "field \"" + field + "\" " + describeFailure(keyword, record, field);
            }
        } else if (ids) {
            why = checkRecordReferences(tablePath, *properties, record, name, ids, problems,
                                        allocator);
        }
        if (why.empty()) {
            ++i;
            continue;
        }
        problems.push_back(tablePath + ": " + name + ": " + why + "; record dropped");
        root.Erase(root.Begin() + i);
    }
}

std::vector<int> TableSchema::referencedIds(const rapidjson::Value& value,
                                            const std::string& list) {
    std::vector<int> ids;
    if (value.IsInt()) {
        ids.push_back(value.GetInt());
    } else if (value.IsString() && list == "brace") {
        ids = kel::KelUtils::SplitStringToInt(value.GetString(), ",");
    } else if (value.IsString() && list == "pairs") {
        std::set<int> seen;
        for (int id : RecordReader::expandPairs(value.GetString())) {
            if (seen.insert(id).second)
                ids.push_back(id);
        }
    }
    return ids;
}

std::set<int> TableSchema::idsOf(const rapidjson::Value& root, const char* key) {
    std::set<int> ids;
    if (!root.IsArray())
        return ids;
    for (const auto& record : root.GetArray()) {
        const rapidjson::Value* id = memberOf(record, key);
        if (id && id->IsInt())
            ids.insert(id->GetInt());
    }
    return ids;
}
