// The schema check of the tables: out-of-range integers clamped, failing records dropped,
// dangling references handled as each field's rule says, one line per change naming the
// file, the record and the field; and the shipped pack passes its own schemas untouched.
#include "Entity/TableSchema.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Entity/BurgerModel.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/DailyTask.h"
#include "Entity/JsonReader.h"
#include "Entity/RecordReader.h"
#include "Entity/Toy.h"
#include "engine/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// A small table: "Count" in 0..6, "Name" a non-empty text, "Icon" an Images id, "Sounds"
// a list of Sound ids taken out when dangling, "Anim" an Ani id cleared to 0, "Tip" an Ani
// id kept, "Parts" pairs of Piece ids that drop the record.
const char* const SCHEMA = R"({
  "x-key": "ID",
  "items": {
    "type": "object",
    "required": ["ID", "Name", "Count"],
    "properties": {
      "ID": {"type": "integer"},
      "Name": {"type": "string", "minLength": 1},
      "Count": {"type": "integer", "minimum": 0, "maximum": 6},
      "Icon": {"type": "integer", "x-ref": "Images.ID"},
      "Sounds": {"type": "string", "pattern": "^\\{(-?[0-9]+(,-?[0-9]+)*)?\\}$",
                 "x-list": "brace", "x-ref": "Sound.SoundID", "x-none": [0],
                 "x-dangling": "remove"},
      "Anim": {"type": "integer", "x-ref": "Ani.ID", "x-none": [0], "x-dangling": "clear"},
      "Tip": {"type": "integer", "x-ref": "Ani.ID", "x-none": [-1], "x-dangling": "keep"},
      "Parts": {"type": "string", "x-list": "pairs", "x-ref": "Piece.ID"}
    }
  }
})";

// What a check leaves behind. The table owns the values that tests look at, so this object must
// outlive any reference into its document.
struct Checked {
    std::unique_ptr<JsonReader::ParsedDocument> table;
    std::vector<std::string> problems;
    // The IDs left, in order.
    std::vector<int> ids() const {
        // Each remaining record must hold an integer "ID", as GetInt() does not convert other
        // types.
        std::vector<int> left;
        for (const auto& record : table->document.GetArray())
            left.push_back(record["ID"].GetInt());
        return left;
    }
};

// Runs one table text through the sample schema and returns the changed table with its problem
// lines. EXPECT is used here because ASSERT only works in functions that return void.
Checked check(const std::string& tableText, bool withReferences = true) {
    Checked result;
    std::string error;
    result.table = JsonReader::parse(tableText, &error);
    EXPECT_TRUE(result.table) << error;
    auto schema = JsonReader::parse(SCHEMA, &error);
    EXPECT_TRUE(schema) << error;
    // Static storage lets the lambda below use the map without capturing it, and keeps the set
    // pointers it hands out valid after this function returns.
    static const std::map<std::string, std::set<int>> known = {
        {"Images.ID", {1, 2}}, {"Sound.SoundID", {5}}, {"Ani.ID", {7}}, {"Piece.ID", {3}}};
    // Left empty when references are not wanted, which tells the check that no target can be
    // looked up.
    TableSchema::IdLookup ids;
    if (withReferences) {
        ids = [](const std::string& table, const std::string& key) -> const std::set<int>* {
            auto found = known.find(table + "." + key);
            // Null means that the target table is not known, which differs from a known table
            // without the ID.
            return found == known.end() ? nullptr : &found->second;
        };
    }
    // The check edits the document in place, so it needs that document's own allocator for any
    // value it rewrites.
    TableSchema::check("config/Test.json", result.table->document, schema->document, ids,
                       result.problems, result.table->document.GetAllocator());
    return result;
}

// A file of the shipped pack, parsed.
std::unique_ptr<JsonReader::ParsedDocument> readShipped(const std::string& path) {
    std::ifstream in(std::string(BD_SOURCE_DIR) + "/res/" + path);
    std::stringstream text;
    // A file that cannot be opened yields an empty text here, so any complaint has to come from
    // the parse below.
    text << in.rdbuf();
    std::string error;
    auto parsed = JsonReader::parse(text.str(), &error);
    EXPECT_TRUE(parsed) << path << ": " << error;
    return parsed;
}

// Every shipped table, parsed, and a lookup of identifiers among them.
struct ShippedTables {
    ShippedTables() {
        // Tables are kept under the short name that references use, such as Images in "Images.ID",
        // rather than under their path.
        for (const std::string& path : ConfigDataCenter::allTablePaths())
            tables[TableSchema::tableNameOf(path)] = readShipped(path);
    }
    // The returned function captures this object, so it must not be used after the ShippedTables
    // is gone, nor after a move or copy in its place.
    TableSchema::IdLookup lookup() {
        return [this](const std::string& table, const std::string& key) -> const std::set<int>* {
            if (tables.count(table) == 0)
                return nullptr;
            // References into a std::map stay valid when other entries are added, so the address
            // returned for one table survives lookups of others.
            std::set<int>& known = ids[table + "." + key];
            // The set is built afresh on each call, so it follows the present content of the
            // document, including records dropped since the last lookup.
            known = TableSchema::idsOf(tables.at(table)->document, key.c_str());
            return &known;
        };
    }
    std::map<std::string, std::unique_ptr<JsonReader::ParsedDocument>> tables;
    std::map<std::string, std::set<int>> ids;
};

}  // namespace

TEST(TableSchema, OutOfRangeIntegersAreClampedAndTheRecordKept) {
    Checked c = check(R"([{"ID": 1, "Name": "a", "Count": 2147483647},
                          {"ID": 2, "Name": "b", "Count": -5},
                          {"ID": 3, "Name": "c", "Count": 18446744073709551615},
                          {"ID": 4, "Name": "d", "Count": 3}])");
    EXPECT_EQ(c.ids(), (std::vector<int>{1, 2, 3, 4}));
    const auto& records = c.table->document;
    // The range is 0 to 6: a value above it becomes 6 and one below becomes 0. The third record
    // holds the largest unsigned 64-bit number, which must count as too large and not wrap to -1.
    EXPECT_EQ(records[0]["Count"].GetInt(), 6);
    EXPECT_EQ(records[1]["Count"].GetInt(), 0);
    EXPECT_EQ(records[2]["Count"].GetInt(), 6);
    EXPECT_EQ(records[3]["Count"].GetInt(), 3);
    // Three lines for four records, since the 3 in the last one is in range and needs no line.
    ASSERT_EQ(c.problems.size(), 3u);
    EXPECT_EQ(c.problems[0],
              "config/Test.json: record 0 (ID 1): field \"Count\" is 2147483647, outside its "
              "range; clamped to 6");
    EXPECT_EQ(c.problems[1],
              "config/Test.json: record 1 (ID 2): field \"Count\" is -5, outside its range; "
              "clamped to 0");
}

TEST(TableSchema, RecordsThatStillFailAreDroppedNamingTheirFileRecordAndField) {
    struct Case {
        const char* record;
        const char* line;
    };
    // None of these can be mended by clamping. A count of 2.5 has no whole value to keep, and
    // "{5," breaks the pattern for a brace list, so the record goes.
    const Case cases[] = {
        {R"({"ID": 9, "Name": "x", "Count": "three"})",
         "record 1 (ID 9): field \"Count\" has the wrong type; record dropped"},
        {R"({"ID": 9, "Name": "x", "Count": 2.5})",
         "record 1 (ID 9): field \"Count\" is not a whole number in range; record dropped"},
        {R"({"ID": 9, "Count": 1})", "record 1 (ID 9): field \"Name\" is missing; record dropped"},
        {R"({"ID": 9, "Name": "", "Count": 1})",
         "record 1 (ID 9): field \"Name\" is empty; record dropped"},
        {R"({"ID": 9, "Name": "x", "Count": 1, "Sounds": "{5,"})",
         "record 1 (ID 9): field \"Sounds\" is not written as the table expects; record dropped"},
        {R"(["not", "a", "record"])", "record 1: is not an object; record dropped"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record);
        // The record between two good ones: the later one keeps its own number.
        Checked c = check(std::string(R"([{"ID": 1, "Name": "a", "Count": 1},)") + k.record +
                          R"(, {"ID": 3, "Name": "c", "Count": 1}])");
        EXPECT_EQ(c.ids(), (std::vector<int>{1, 3}));
        // One fault gives exactly one line, asserted before the line itself is read.
        ASSERT_EQ(c.problems.size(), 1u);
        EXPECT_EQ(c.problems[0], std::string("config/Test.json: ") + k.line);
    }
}

TEST(TableSchema, DanglingReferencesAreRemovedClearedKeptOrDropTheRecord) {
    // The first record must pass untouched: 0 in Sounds and -1 in Tip are listed under x-none and
    // need no target. In "3|2" only the first number of the pair is a Piece ID; 2 is no known
    // piece and still raises nothing.
    Checked c = check(R"([
      {"ID": 1, "Name": "a", "Count": 1, "Icon": 2, "Sounds": "{0,5}", "Anim": 7, "Tip": -1,
       "Parts": "3|2"},
      {"ID": 2, "Name": "b", "Count": 1, "Icon": 99},
      {"ID": 3, "Name": "c", "Count": 1, "Sounds": "{5,44,5}"},
      {"ID": 4, "Name": "d", "Count": 1, "Anim": 44},
      {"ID": 5, "Name": "e", "Count": 1, "Tip": 44},
      {"ID": 6, "Name": "f", "Count": 1, "Parts": "3|1,8|2"}])");
    // Record 2 goes for its Icon, since a rule without x-dangling drops the record, and record 6
    // goes because its second pair names piece 8.
    EXPECT_EQ(c.ids(), (std::vector<int>{1, 3, 4, 5}));
    const auto& records = c.table->document;
    // After the drops, index 1 is the record with ID 3. Only 44 leaves the list, while the
    // repeated 5 stays twice.
    EXPECT_STREQ(records[1]["Sounds"].GetString(), "{5,5}");
    EXPECT_EQ(records[2]["Anim"].GetInt(), 0);
    EXPECT_EQ(records[3]["Tip"].GetInt(), 44);
    const std::string dangling = ", which does not exist; ";
    // The lines count records as they stood in the file: ID 3 is still record 2, although it has
    // moved to index 1 of the checked table.
    EXPECT_EQ(c.problems, (std::vector<std::string>{
                              "config/Test.json: record 1 (ID 2): field \"Icon\" names Images 99" +
                                  dangling + "record dropped",
                              "config/Test.json: record 2 (ID 3): field \"Sounds\" names Sound 44" +
                                  dangling + "taken out of the list",
                              "config/Test.json: record 3 (ID 4): field \"Anim\" names Ani 44" +
                                  dangling + "read as 0",
                              "config/Test.json: record 4 (ID 5): field \"Tip\" names Ani 44" +
                                  dangling + "kept, the game goes on without it",
                              "config/Test.json: record 5 (ID 6): field \"Parts\" names Piece 8" +
                                  dangling + "record dropped",
                          }));
}

TEST(TableSchema, UncheckableTargetsAndBadRootsDegradeSafely) {
    // Without the other tables nothing is dropped for its references.
    Checked unlinked = check(R"([{"ID": 1, "Name": "a", "Count": 1, "Icon": 99}])", false);
    // Icon 99 would drop the record if Images could be looked up; without a lookup the reference
    // is neither judged nor reported.
    EXPECT_EQ(unlinked.ids(), (std::vector<int>{1}));
    EXPECT_TRUE(unlinked.problems.empty());
    Checked object = check(R"({"ID": 1})");
    // A root of the wrong type is replaced by an empty array, so code that walks the records
    // afterwards needs no special case.
    EXPECT_TRUE(object.table->document.IsArray());
    EXPECT_TRUE(object.ids().empty());
    EXPECT_EQ(object.problems,
              (std::vector<std::string>{"config/Test.json: the table is not an array of records; "
                                        "read as empty"}));
}

// The shipped tables meet their own schemas and name only records that exist.
TEST(TableSchema, TheShippedPackPassesItsSchemasUnchanged) {
    auto read = readShipped;
    ShippedTables shipped;
    auto& tables = shipped.tables;
    TableSchema::IdLookup lookup = shipped.lookup();
    for (const std::string& path : ConfigDataCenter::allTablePaths()) {
        SCOPED_TRACE(path);
        auto schema = read(TableSchema::schemaPathOf(path));
        ASSERT_TRUE(schema);
        rapidjson::Document& table = tables.at(TableSchema::tableNameOf(path))->document;
        // Taken before the check, because the check removes failing records from this same
        // document.
        rapidjson::SizeType before = table.Size();
        std::vector<std::string> problems;
        // All tables share one lookup and are edited in place, so a record dropped from one table
        // would also be missing as a target for the tables checked after it.
        TableSchema::check(path, table, schema->document, lookup, problems, table.GetAllocator());
        EXPECT_EQ(problems, std::vector<std::string>{});
        EXPECT_EQ(table.Size(), before);
    }
}

// The one-pass check of the known field rules must judge every record as the schema
// validator does: the same lines, the same records kept, the same values. Each field of
// the first record of every shipped table is given damaged values, dropped and repeated.
TEST(TableSchema, TheDirectCheckAgreesWithTheValidatorOnDamagedRecords) {
    auto read = readShipped;
    ShippedTables shipped;
    auto& tables = shipped.tables;
    TableSchema::IdLookup lookup = shipped.lookup();
    // Raw JSON texts, chosen at the edges where two implementations could part: 2147483648 is one
    // above the int range, -9223372036854775809 one below the 64-bit range, and 1.0 is whole but
    // written as a fraction. The strings vary brace lists and pairs by one sign, space, comma or
    // trailing character, including an embedded zero after a valid list.
    const char* const values[] = {"0",
                                  "-1",
                                  "1",
                                  "2147483648",
                                  "-9223372036854775809",
                                  "18446744073709551615",
                                  "1.0",
                                  "2.5",
                                  "true",
                                  "null",
                                  "[]",
                                  "{}",
                                  R"("")",
                                  R"("x")",
                                  R"("null")",
                                  R"("nul")",
                                  R"("{1,2}")",
                                  R"("{1,}")",
                                  R"("{}")",
                                  R"("{-1}")",
                                  R"("{1.5,2}")",
                                  R"("{1.5,-2.25}")",
                                  R"("{1,2")",
                                  R"("{ 1,2}")",
                                  R"("{--1}")",
                                  R"("{-,1}")",
                                  R"("1|2")",
                                  R"("1|2,3|-4")",
                                  R"("1|")",
                                  R"("|1")",
                                  R"("1|2,")",
                                  R"("-1|2")",
                                  R"("\u00e9")",
                                  R"("{1,2}\u0000x")",
                                  R"("{1,2}\n")",
                                  R"("1")"};
    // The record with `field` set to the raw text `value`, left out (null `value`), or
    // repeated after its own value (`repeat`).
    auto variant = [](const rapidjson::Value& record, const std::string& field, const char* value,
                      bool repeat) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> out(text);
        out.StartObject();
        for (auto member = record.MemberBegin(); member != record.MemberEnd(); ++member) {
            bool target = field == member->name.GetString();
            // Other fields are copied as they are. The target's own value is written only when
            // repeating, so the damaged one then follows it under the same key.
            if (!target || repeat) {
                out.Key(member->name.GetString(), member->name.GetStringLength());
                member->value.Accept(out);
            }
            if (target && value) {
                out.Key(member->name.GetString(), member->name.GetStringLength());
                // The raw text goes out unchanged, so numbers beyond any C++ integer type and the
                // escapes reach the parser just as listed. The type argument adds no quotes.
                out.RawValue(value, std::strlen(value), rapidjson::kStringType);
            }
        }
        // The writer does not use this count, so it need not match after a field was left out or
        // repeated.
        out.EndObject(record.MemberCount());
        return std::string(text.GetString(), text.GetSize());
    };
    auto outcome = [&](const std::string& path, const std::string& record,
                       TableSchema::Compiled& schema, bool direct) {
        // Each run parses its own copy, because the check changes the table and the second run
        // must not start from the first one's result.
        auto table = JsonReader::parse("[" + record + "]", nullptr);
        EXPECT_TRUE(table) << record;
        if (!table)
            return std::string();
        // Chooses the way of checking: true for the one-pass check, false for the schema
        // validator. The compiled schema is shared, so the flag is set on every run.
        schema.direct = direct;
        std::vector<std::string> problems;
        TableSchema::check(path, table->document, schema, lookup, problems,
                           table->document.GetAllocator());
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> out(text);
        table->document.Accept(out);
        // The table text and the problem lines are joined, so one string comparison covers kept
        // records, values and messages. The writer escapes a zero character, so the C string is
        // not cut short by one.
        std::string result = text.GetString();
        for (const std::string& line : problems)
            result += "\n" + line;
        return result;
    };
    int judged = 0;
    for (const std::string& path : ConfigDataCenter::allTablePaths()) {
        auto schemaText = read(TableSchema::schemaPathOf(path));
        ASSERT_TRUE(schemaText) << path;
        std::unique_ptr<TableSchema::Compiled> schema = TableSchema::compile(schemaText->document);
        // The flag has to be true as compiled, before outcome() sets it; otherwise the test would
        // force a check onto rules it does not know.
        ASSERT_TRUE(schema->direct) << path << ": the shipped rules are all known to the check";
        const rapidjson::Value& first = tables.at(TableSchema::tableNameOf(path))->document[0];
        for (auto member = first.MemberBegin(); member != first.MemberEnd(); ++member) {
            std::string field = member->name.GetString();
            // Each field gives one record without it and two per listed value, one replaced and
            // one repeated. With 36 values that makes 1 + 2 * 36 = 73 records.
            std::vector<std::string> records = {variant(first, field, nullptr, false)};
            for (const char* value : values) {
                records.push_back(variant(first, field, value, false));
                records.push_back(variant(first, field, value, true));
            }
            for (const std::string& record : records) {
                SCOPED_TRACE(path + " " + record);
                // The validator's answer is the reference, and the direct check must match it to
                // the character.
                std::string byValidator = outcome(path, record, *schema, false);
                EXPECT_EQ(outcome(path, record, *schema, true), byValidator);
                ++judged;
            }
        }
    }
    // Guards against loops that pass because they ran over little or nothing. At 73 records per
    // field, more than 5000 needs at least 69 fields.
    EXPECT_GT(judged, 5000);
}

// A pack read without schemas still gets counts the screens can handle.
TEST(TableSchema, RecordReadersClampCountsEvenWithoutASchema) {
    std::string error;
    auto toys = JsonReader::parse(
        R"([{"ID": 1, "PartCount": 2147483647, "Chips": -5},
            {"ID": 2, "Output": -10, "CustomCount": 0},
            {"ID": 3, "Output": 2147483647, "CustomCount": -3}])",
        &error);
    ASSERT_TRUE(toys) << error;
    std::vector<Toy> readToys;
    std::vector<BurgerModel> models;
    std::vector<DailyTask> days;
    // Starts before the records are read, since the readers log while they build each object.
    engine::LogCapture capture;
    // Each record is read as all three types at once, so index 0 to 2 means the same record in
    // every vector. Keys that a record lacks are left to each type's own handling.
    RecordReader::forEachRecord("config/Test.json", &toys->document, [&](const RecordReader& r) {
        readToys.emplace_back(r);
        models.emplace_back(r);
        days.emplace_back(r);
    });
    // The upper bound comes from the type itself, so it holds without a schema; the log line below
    // shows it as 0..6.
    EXPECT_EQ(readToys[0].PartCount, Toy::PART_COUNT_MAX);
    EXPECT_EQ(readToys[0].Chips, 0);
    EXPECT_EQ(models[1].Output, 0);
    EXPECT_EQ(models[2].Output, BurgerModel::OUTPUT_MAX);
    // The floor for CustomCount is 1, not 0, so both the 0 and the -3 are read as 1.
    EXPECT_EQ(days[1].CustomCount, 1);
    EXPECT_EQ(days[2].CustomCount, 1);
    // Only this fragment is looked for, because the other corrected values may log lines of their
    // own.
    EXPECT_TRUE(capture.containsFragment(
        "config/Test.json: record 0: key \"PartCount\" is 2147483647, outside 0..6; read as 6"));
}
