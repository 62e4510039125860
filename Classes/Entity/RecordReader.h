// Typed reading of one record (a flat JSON object) of a configuration table. A field
// that is missing or of the wrong type reads as zero or empty and logs one line naming
// the table, the record and the key: a content error must never end the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

#include <rapidjson/document.h>

class RecordReader {
  public:
    RecordReader(const char* table, const rapidjson::Value& record, size_t index);

    // Calls `read` for every object of the table's root array, in order. A missing table
    // (null root) reads as empty; a root that is no array, or an element that is no
    // object, is logged and skipped.
    static void forEachRecord(const char* table, const rapidjson::Value* root,
                              const std::function<void(const RecordReader&)>& read);

    int getInt(const char* key) const;
    // As getInt, kept within low..high: a count or price beyond what the game can show or
    // add up is logged and clamped (tables are clamped to their schema's range on load;
    // this also holds for a pack read without schemas).
    int getInt(const char* key, int low, int high) const;
    // True when the integer is greater than 0.
    bool getBool(const char* key) const;
    std::string getText(const char* key) const;
    // The text "null" (or a JSON null) reads as empty.
    std::string getOptionalText(const char* key) const;
    // A brace list "{1,2,3}".
    std::vector<int> getIntList(const char* key) const;
    // "id|count" pairs separated by commas: each id repeated count times, in order. A piece
    // without "|" is skipped, a count of 0 or less adds nothing, one above 100 is logged and
    // skipped.
    std::vector<int> getPairList(const char* key) const;
    // Point or size texts "{x,y}"; "null" gives zero.
    engine::Vec2 getPoint(const char* key) const;
    engine::Size getSize(const char* key) const;

    // Expands a pair text as getPairList does.
    static std::vector<int> expandPairs(const std::string& text);

  private:
    const rapidjson::Value* member(const char* key) const;
    void reportWrongType(const char* key, const char* expected) const;

    const char* table_;
    const rapidjson::Value& record_;
    size_t index_;
};
