// Fuzzes the schema check of the tables: the bytes are parsed as one table and checked
// against every shipped schema, with references looked up in the same table. After the
// check the table is an array of objects whose ranged integers are in range.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Entity/ConfigDataCenter.h"
#include "Entity/JsonReader.h"
#include "Entity/TableSchema.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace {

using Parsed = std::unique_ptr<JsonReader::ParsedDocument>;

// The shipped schemas, read once.
const std::map<std::string, Parsed>& schemas() {
    static const std::map<std::string, Parsed> all = [] {
        std::map<std::string, Parsed> read;
        for (const std::string& path : ConfigDataCenter::allTablePaths()) {
            std::ifstream in(std::string(BD_SOURCE_DIR) + "/res/" +
                             TableSchema::schemaPathOf(path));
            std::stringstream text;
            text << in.rdbuf();
            Parsed schema = JsonReader::parse(text.str(), nullptr);
            if (!schema)
                fuzz::fail("a shipped schema does not read");
            read.emplace(path, std::move(schema));
        }
        return read;
    }();
    return all;
}

void checkRanges(const rapidjson::Value& table, const rapidjson::Value& schema) {
    if (!table.IsArray())
        fuzz::fail("a checked table is not an array");
    const rapidjson::Value& properties = schema["items"]["properties"];
    for (const auto& record : table.GetArray()) {
        if (!record.IsObject())
            fuzz::fail("a checked table keeps a record that is no object");
        for (auto rule = properties.MemberBegin(); rule != properties.MemberEnd(); ++rule) {
            auto field = record.FindMember(rule->name);
            if (field == record.MemberEnd() || !rule->value.HasMember("maximum") ||
                !rule->value.HasMember("minimum"))
                continue;
            if (!field->value.IsInt64() ||
                field->value.GetInt64() > rule->value["maximum"].GetInt64() ||
                field->value.GetInt64() < rule->value["minimum"].GetInt64())
                fuzz::fail("a checked record keeps an integer out of its range");
        }
    }
}

}  // namespace

namespace fuzz {

int tableSchema(const uint8_t* data, size_t size) {
    InputScope scope;
    for (const auto& [path, schema] : schemas()) {
        Parsed table = JsonReader::parse(text(data, size), nullptr);
        if (!table)
            return 0;
        rapidjson::Document& root = table->document;
        size_t before = root.IsArray() ? root.Size() : 0;
        std::set<int> ids = TableSchema::idsOf(root, "ID");
        TableSchema::IdLookup lookup = [&ids](const std::string&, const std::string&) {
            return &ids;
        };
        std::vector<std::string> problems;
        TableSchema::check(path, root, schema->document, lookup, problems, root.GetAllocator());
        checkRanges(root, schema->document);
        if (root.Size() > before)
            fail("the check added records");
    }
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::tableSchema)
