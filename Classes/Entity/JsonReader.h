// Finds, parses and caches the JSON tables: one parsed document per file path, kept
// until purged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Framework/Singleton.h"

#include <rapidjson/document.h>

class JsonReader : public kel::Singleton<JsonReader, kel::SingletonBase> {
  public:
    // Allocator chunks and initial parse stack of every document.
    static constexpr size_t DOCUMENT_CHUNK_BYTES = 64 * 1024;
    static constexpr size_t PARSE_STACK_BYTES = 1024;

    // The parsed document of the file (found along the search paths), parsed on the first
    // request; null, one log line and nothing cached when the file is missing or no JSON.
    const rapidjson::Document* open(const std::string& path);
    // As open; `prepare` sees (and may change) the document once, before it is cached.
    const rapidjson::Document* open(const std::string& path,
                                    const std::function<void(rapidjson::Document&)>& prepare);
    // Drops the cached document; false when there was none.
    bool purge(const std::string& path);
    void purgeAll();
    size_t cachedCount() const { return documents_.size(); }
    // A number that differs for every document parsed in this process (0 when the path
    // is not cached): what was worked out from a document may be kept while it holds.
    uint64_t serialOf(const std::string& path) const;

    // Parses text into a document built with the allocation parameters above; null when it
    // is no JSON (the error is described in `error`).
    class ParsedDocument;
    static std::unique_ptr<ParsedDocument> parse(const std::string& text, std::string* error);

  private:
    friend class kel::Singleton<JsonReader, kel::SingletonBase>;
    JsonReader() = default;
    // The fast parse, in place in `bytes` (spent): null with the reason in `error`, or with
    // `tooDeep` set when the nesting is beyond it.
    static std::unique_ptr<ParsedDocument> parseInPlace(std::string&& bytes, std::string* error,
                                                        bool* tooDeep);
    // The parse of any text, nested however deep, into copied texts.
    static std::unique_ptr<ParsedDocument> parseIteratively(const std::string& text,
                                                            std::string* error);

    std::map<std::string, std::unique_ptr<ParsedDocument>> documents_;
};

// A document with its own memory pool and the bytes it was parsed from (most of its texts
// point into them): both must outlive the document's values.
class JsonReader::ParsedDocument {
  public:
    ParsedDocument();
    const uint64_t serial;
    rapidjson::MemoryPoolAllocator<> allocator;
    std::string bytes;
    rapidjson::Document document;
};
