// Fuzzes the schema check of the tables: the bytes are parsed as one table and checked
// against every shipped schema, with references looked up in the same table. After the
// check the table is an array of objects whose ranged integers are in range, and the
// one-pass check of the known rules has judged it exactly as the schema validator does.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Entity/ConfigDataCenter.h"
#include "Entity/JsonReader.h"
#include "Entity/TableSchema.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace {

using Parsed = std::unique_ptr<JsonReader::ParsedDocument>;

// The shipped schemas, read once.
const std::map<std::string, Parsed>& schemas() {
    // The lambda runs on the first call only, so the files are not read again for each input. The
    // map is keyed by the table's path, not by the schema's, and compiledSchemas() uses the same
    // keys.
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

// The compiled shipped schemas, made once.
const std::map<std::string, std::unique_ptr<TableSchema::Compiled>>& compiledSchemas() {
    // Calling schemas() in here finishes that map before this one, so it is also destroyed later
    // and the source documents outlive what was compiled from them. The values are pointers, which
    // lets callers change a Compiled although the map is const.
    static const auto all = [] {
        std::map<std::string, std::unique_ptr<TableSchema::Compiled>> compiled;
        for (const auto& [path, schema] : schemas())
            compiled.emplace(path, TableSchema::compile(schema->document));
        return compiled;
    }();
    return all;
}

// The table and the problem lines after a check, as one text.
std::string checked(const std::string& path, const std::string& bytes,
                    TableSchema::Compiled& schema, bool direct) {
    // The check edits the table in place, so each run parses the bytes again and starts from the
    // same state. The bytes must be known to parse, as the result is used without a test for null.
    Parsed table = JsonReader::parse(bytes, nullptr);
    rapidjson::Document& root = table->document;
    std::set<int> ids = TableSchema::idsOf(root, "ID");
    // Every reference, whatever table it names, resolves against the ids this table had before the
    // check. The lookup hands out a pointer to the local set, which therefore has to outlive the
    // check.
    TableSchema::IdLookup lookup = [&ids](const std::string&, const std::string&) { return &ids; };
    std::vector<std::string> problems;
    schema.direct = direct;
    TableSchema::check(path, root, schema, lookup, problems, root.GetAllocator());
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    root.Accept(out);
    std::string result(text.GetString(), text.GetSize());
    // Adding the problem lines makes two runs equal only if the edited table, the messages and
    // their order all agree.
    for (const std::string& line : problems)
        result += "\n" + line;
    return result;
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
            // For a rule from 0 to 5, a 6 fails, and so does a string or a number held as a
            // double, since neither is an Int64. A missing field, or a rule without both bounds,
            // was skipped above.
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
        // A root that is no array counts as zero records, so after the check it has to be an empty
        // array.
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
        TableSchema::Compiled& compiled = *compiledSchemas().at(path);
        // The compiled schemas are shared by all inputs and checked() overwrites this flag, so it
        // is kept here and put back after both runs.
        bool direct = compiled.direct;
        std::string byValidator = checked(path, text(data, size), compiled, false);
        std::string byDirectCheck = checked(path, text(data, size), compiled, true);
        compiled.direct = direct;
        if (byDirectCheck != byValidator)
            fail("the direct check and the validator judge a table differently");
    }
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::tableSchema)
