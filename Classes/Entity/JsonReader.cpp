// Reading and caching of the JSON tables.
#include "Entity/JsonReader.h"

#include <rapidjson/error/en.h>

#include <atomic>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

}  // namespace

JsonReader::ParsedDocument::ParsedDocument()
    : serial(nextSerial()),
      allocator(DOCUMENT_CHUNK_BYTES),
      document(&allocator, PARSE_STACK_BYTES) {}

namespace {

// Tables are arrays of flat records; a nesting deeper than this is a damaged file, read
// by the slower parser that needs no stack.
constexpr int FAST_PARSE_DEPTH_MAX = 64;

// Hands the parser's events to the document, refusing nesting beyond the fast parser's
// depth (it recurses once per level).
class NestingGuard {
  public:
    explicit NestingGuard(rapidjson::Document& document) : document_(document) {}
    bool tooDeep() const { return tooDeep_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType size, bool copy) {
        return document_.RawNumber(text, size, copy);
    }
    bool String(const char* text, rapidjson::SizeType size, bool copy) {
        return document_.String(text, size, copy);
    }
    bool Key(const char* text, rapidjson::SizeType size, bool copy) {
        return document_.Key(text, size, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

  private:
    bool enter() {
        tooDeep_ = ++depth_ > FAST_PARSE_DEPTH_MAX;
        return !tooDeep_;
    }
    rapidjson::Document& document_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

std::string describe(rapidjson::ParseErrorCode code, size_t offset) {
    return std::string(rapidjson::GetParseError_En(code)) + " at offset " + std::to_string(offset);
}

}  // namespace

std::unique_ptr<JsonReader::ParsedDocument> JsonReader::parse(const std::string& text,
                                                              std::string* error) {
    bool tooDeep = false;
    if (text.find('\0') == std::string::npos) {
        auto parsed = parseInPlace(std::string(text), error, &tooDeep);
        if (!tooDeep)
            return parsed;
    }
    return parseIteratively(text, error);
}

std::unique_ptr<JsonReader::ParsedDocument> JsonReader::parseInPlace(std::string&& bytes,
                                                                     std::string* error,
                                                                     bool* tooDeep) {
    // Parsed in place in the document's own bytes: the texts of the document stay where
    // the parser found them instead of being copied once more.
    auto parsed = std::make_unique<ParsedDocument>();
    parsed->bytes = std::move(bytes);
    rapidjson::ParseResult result;
    bool guardTripped = false;
    auto events = [&](rapidjson::Document& document) {
        NestingGuard guard(document);
        rapidjson::InsituStringStream in(parsed->bytes.data());
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseInsituFlag>(in, guard);
        guardTripped = guard.tooDeep();
        return !result.IsError();
    };
    parsed->document.Populate(events);
    *tooDeep = guardTripped;
    if (!result.IsError())
        return parsed;
    if (error != nullptr && !guardTripped)
        *error = describe(result.Code(), result.Offset());
    return nullptr;
}

std::unique_ptr<JsonReader::ParsedDocument> JsonReader::parseIteratively(const std::string& text,
                                                                         std::string* error) {
    auto parsed = std::make_unique<ParsedDocument>();
    // Iterative parsing: a file of deeply nested brackets must not overflow the stack.
    parsed->document
        .Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag, rapidjson::UTF8<>>(
            text.c_str(), text.size());
    if (parsed->document.HasParseError()) {
        if (error != nullptr)
            *error = describe(parsed->document.GetParseError(), parsed->document.GetErrorOffset());
        return nullptr;
    }
    return parsed;
}

const rapidjson::Document* JsonReader::open(const std::string& path) {
    return open(path, nullptr);
}

const rapidjson::Document* JsonReader::open(
    const std::string& path, const std::function<void(rapidjson::Document&)>& prepare) {
    auto found = documents_.find(path);
    if (found != documents_.end()) {
        return &found->second->document;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(path);
    // Only an empty read needs the second look to tell a missing file from an empty one.
    if (text.empty() && !files->isFileExist(path)) {
        engine::log("JsonReader: %s not found; read as an empty table", path.c_str());
        return nullptr;
    }
    std::string error;
    std::unique_ptr<ParsedDocument> parsed;
    bool tooDeep = false;
    // The in-place parser ends at a zero byte, so a text holding one is parsed from its
    // full length; so is one nested too deep for it (read again: its bytes were spent).
    if (text.find('\0') != std::string::npos) {
        parsed = parseIteratively(text, &error);
    } else {
        parsed = parseInPlace(std::move(text), &error, &tooDeep);
        if (tooDeep) {
            error.clear();
            parsed = parseIteratively(files->getStringFromFile(path), &error);
        }
    }
    if (!parsed) {
        engine::log("JsonReader: %s is not valid JSON (%s); read as an empty table", path.c_str(),
                    error.c_str());
        return nullptr;
    }
    if (prepare)
        prepare(parsed->document);
    const rapidjson::Document* document = &parsed->document;
    documents_.emplace(path, std::move(parsed));
    return document;
}

uint64_t JsonReader::serialOf(const std::string& path) const {
    auto found = documents_.find(path);
    return found == documents_.end() ? 0 : found->second->serial;
}

bool JsonReader::purge(const std::string& path) {
    return documents_.erase(path) > 0;
}

void JsonReader::purgeAll() {
    documents_.clear();
}
