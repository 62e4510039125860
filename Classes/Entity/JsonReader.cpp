// Reading and caching of the JSON tables.
#include "Entity/JsonReader.h"

#include <rapidjson/error/en.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

JsonReader::ParsedDocument::ParsedDocument()
    : allocator(DOCUMENT_CHUNK_BYTES), document(&allocator, PARSE_STACK_BYTES) {}

namespace {

// Iterative parsing: a file of deeply nested brackets must not overflow the stack.
constexpr unsigned PARSE_FLAGS = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

}  // namespace

std::unique_ptr<JsonReader::ParsedDocument> JsonReader::parse(const std::string& text,
                                                              std::string* error) {
    auto parsed = std::make_unique<ParsedDocument>();
    // Parsed in place in the document's own copy of the bytes: the texts of the document
    // stay where the parser found them instead of being copied once more. The in-place
    // parser ends at a zero byte, so a text holding one is parsed from its full length.
    if (text.find('\0') == std::string::npos) {
        parsed->bytes = text;
        parsed->document.ParseInsitu<PARSE_FLAGS>(parsed->bytes.data());
        if (!parsed->document.HasParseError())
            return parsed;
        parsed = std::make_unique<ParsedDocument>();
    }
    parsed->document.Parse<PARSE_FLAGS, rapidjson::UTF8<>>(text.c_str(), text.size());
    if (parsed->document.HasParseError()) {
        if (error != nullptr) {
            *error = std::string(rapidjson::GetParseError_En(parsed->document.GetParseError())) +
                     " at offset " + std::to_string(parsed->document.GetErrorOffset());
        }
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
    std::unique_ptr<ParsedDocument> parsed = parse(text, &error);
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

bool JsonReader::purge(const std::string& path) {
    return documents_.erase(path) > 0;
}

void JsonReader::purgeAll() {
    documents_.clear();
}
