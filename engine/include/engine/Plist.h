// A property-list value read from the XML property lists of sprite sheets and particle
// systems: dictionaries, arrays, strings, numbers and booleans.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Plist {
  public:
    enum class Type { NONE, STRING, REAL, INTEGER, BOOLEAN, DICT, ARRAY };

    Plist() = default;

    // Reads the property list at `path` (through the search paths) into `out`. A missing
    // file is reported to StrictContent, a damaged one logged; both return false.
    static bool load(const std::string& path, Plist& out);
    // Parses XML text; on failure returns false and describes the fault in `error`.
    static bool parse(const std::string& xml, Plist& out, std::string* error = nullptr);

    // The text forms sheets use for points, sizes and rectangles: "{x,y}", "{w,h}" and
    // "{{x,y},{w,h}}". False (and the output untouched) when the text does not fit.
    static bool parsePoint(const std::string& text, Vec2& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::DICT; }
    bool isArray() const { return type_ == Type::ARRAY; }
    bool isNone() const { return type_ == Type::NONE; }

    // Scalars convert between one another: numbers written as strings read as numbers,
    // "true"/"false" and non-zero numbers read as booleans.
    std::string asString(const std::string& fallback = "") const;
    double asDouble(double fallback = 0) const;
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;

    // Dictionary members in file order; null when absent or when this is no dictionary.
    const Plist* find(const std::string& key) const;
    const std::vector<std::string>& keys() const { return keys_; }
    // Dictionary values (parallel to keys()) or array items.
    const std::vector<Plist>& values() const { return values_; }

    // Shorthands for a member of this dictionary with a fallback when it is absent.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    double getDouble(const std::string& key, double fallback = 0) const;
    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;

    // Builders (parser and tests).
    static Plist makeString(const std::string& text);
    static Plist makeReal(double value);
    static Plist makeInteger(long long value);
    static Plist makeBool(bool value);
    static Plist makeDict();
    static Plist makeArray();
    void set(const std::string& key, Plist value);
    void append(Plist value);

  private:
    Type type_ = Type::NONE;
    std::string text_;
    double number_ = 0;
    bool flag_ = false;
    std::vector<std::string> keys_;
    std::vector<Plist> values_;
};

}  // namespace engine
