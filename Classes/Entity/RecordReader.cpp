// Field access with content-error reporting for the table records.
#include "Entity/RecordReader.h"

#include <string>

#include "Framework/KelUtils.h"
#include "engine/Log.h"

// Turns the objects of a table's root array into typed fields. forEachRecord wraps each object in
// a short-lived reader, whose getters fetch the value through member, check its type and fall back
// to zero or empty with a log line. The reader only refers to the table name and the record, so
// both must outlive it.
RecordReader::RecordReader(const char* table, const rapidjson::Value& record, size_t index)
    : table_(table), record_(record), index_(index) {}

void RecordReader::forEachRecord(const char* table, const rapidjson::Value* root,
                                 const std::function<void(const RecordReader&)>& read) {
    // No log line here: a null root simply yields no records.
    if (root == nullptr) {
        return;
    }
    if (!root->IsArray()) {
        engine::log("%s: the table is not an array of records; read as empty", table);
        return;
    }
    for (rapidjson::SizeType i = 0; i < root->Size(); ++i) {
        const rapidjson::Value& record = (*root)[i];
        if (!record.IsObject()) {
            engine::log("%s: record %u is not an object; skipped", table, i);
            // The index still advances, so logged record numbers are positions in the array,
            // counted from 0.
            continue;
        }
        // The reader is a temporary, gone once the callback returns; the callback must copy what
        // it wants to keep.
        read(RecordReader(table, record, i));
    }
}

const rapidjson::Value* RecordReader::member(const char* key) const {
    auto found = record_.FindMember(key);
    if (found == record_.MemberEnd()) {
        engine::log("%s: record %zu: key \"%s\" is missing; read as zero", table_, index_, key);
        return nullptr;
    }
    return &found->value;
}

void RecordReader::reportWrongType(const char* key, const char* expected) const {
    engine::log("%s: record %zu: key \"%s\" is not %s; read as zero", table_, index_, key,
                expected);
}

int RecordReader::getInt(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (value == nullptr) {
        return 0;
    }
    // Fractions, quoted numbers and values beyond 32 bits, such as 3000000000, all fail this test.
    if (!value->IsInt()) {
        reportWrongType(key, "a 32-bit integer");
        return 0;
    }
    return value->GetInt();
}

// The fallback zero of an unreadable field is clamped too: with 1..99 a missing key gives 1 and
// two log lines, while 150 gives 99.
int RecordReader::getInt(const char* key, int low, int high) const {
    int value = getInt(key);
    if (value >= low && value <= high)
        return value;
    int kept = value < low ? low : high;
    engine::log("%s: record %zu: key \"%s\" is %d, outside %d..%d; read as %d", table_, index_, key,
                value, low, high, kept);
    return kept;
}

bool RecordReader::getBool(const char* key) const {
    return getInt(key) > 0;
}

std::string RecordReader::getText(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (value == nullptr) {
        return std::string();
    }
    if (!value->IsString()) {
        reportWrongType(key, "a text");
        return std::string();
    }
    // Passing the length keeps texts that contain a zero character whole.
    return std::string(value->GetString(), value->GetStringLength());
}

std::string RecordReader::getOptionalText(const char* key) const {
    const rapidjson::Value* value = member(key);
    // JSON null is accepted before the type check, so it logs nothing; a missing key has already
    // been logged by member.
    if (value == nullptr || value->IsNull()) {
        return std::string();
    }
    if (!value->IsString()) {
        reportWrongType(key, "a text");
        return std::string();
    }
    std::string text(value->GetString(), value->GetStringLength());
    // Exact match only: "NULL" or " null" would stay as text.
    return text == "null" ? std::string() : text;
}

std::vector<int> RecordReader::getIntList(const char* key) const {
    return kel::KelUtils::SplitStringToInt(getText(key), ",");
}

namespace {
// A burger holds a few layers of an ingredient; a count beyond this is a damaged text that
// would otherwise allocate gigabytes.
constexpr int PAIR_COUNT_MAX = 100;
}  // namespace

// Walks the text piece by piece between commas: "7|2,9|1" gives 7, 7, 9.
std::vector<int> RecordReader::expandPairs(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    // The equal case covers empty text and a trailing comma: the last piece is then empty, has no
    // bar and ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t bar = piece.find('|');
        if (bar != std::string::npos) {
            int id = kel::KelUtils::toInt(piece.substr(0, bar));
            int count = kel::KelUtils::toInt(piece.substr(bar + 1));
            if (count > PAIR_COUNT_MAX) {
                engine::log("RecordReader: pair \"%s\" counts more than %d; skipped", piece.c_str(),
                            PAIR_COUNT_MAX);
                // Drops the whole pair instead of clamping it: 100 still adds 100 ids, 101 adds
                // none, and later pairs are read as usual.
                count = 0;
            }
            for (int i = 0; i < count; ++i) {
                ids.push_back(id);
            }
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

std::vector<int> RecordReader::getPairList(const char* key) const {
    return expandPairs(getText(key));
}

// A missing or mistyped field reaches the conversion as empty text, after its log line.
engine::Vec2 RecordReader::getPoint(const char* key) const {
    return kel::KelUtils::toPoint(getText(key));
}

engine::Size RecordReader::getSize(const char* key) const {
    return kel::KelUtils::toCCSize(getText(key));
}
