// XML property-list reading with pugixml, and the "{x,y}" text forms of sheets.
#include "engine/Plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

// Turns XML property lists into a tree of Plist values and reads them back with fallbacks. Text
// goes through pugixml, then a recursive reader builds dicts, arrays and scalars, and the first
// fault unwinds the whole read with a message. The typed readers convert between scalar kinds
// where that makes sense and otherwise return the caller's fallback, so lookups never fail loudly.
// One strict number parser serves the XML numbers, the string conversions and the braced point,
// size and rectangle texts. Outputs passed by reference are written only on success, except inside
// the recursive reader.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    double value = std::strtod(begin, &end);
    // An unmoved end pointer means no number was found, as with empty text.
    if (end == begin || errno == ERANGE)
        return false;
    // strtod skips leading whitespace itself; trailing whitespace is skipped here, so "12 " passes
    // while "12px" fails the check below.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end != '\0')
        return false;
    out = value;
    return true;
}

// Recurses once per nesting level. On failure `error` holds the reason and `out` may be half
// built, which is why parse() reads into a temporary.
bool readValue(const pugi::xml_node& node, Plist& out, std::string& error, int depth) {
    // Nesting this deep only comes from damaged or hostile files; stop before the stack does.
    if (depth > 64) {
        error = "nesting too deep";
        return false;
    }
    const char* tag = node.name();
    if (std::strcmp(tag, "dict") == 0) {
        // The type must be set before the loop, because set() ignores values that are not dicts.
        out = Plist::makeDict();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("dict entry <") + child.name() + "> without a key";
                return false;
            }
            std::string key = child.text().get();
            // The value is the next element after the key; text nodes in between are skipped.
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) {
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) {
                error = "key \"" + key + "\" without a value";
                return false;
            }
            Plist value;
            if (!readValue(valueNode, value, error, depth + 1))
                return false;
            out.set(key, std::move(value));
            // Continue from the value, so that the loop's own step lands on the next key rather
            // than reading this value as one.
            child = valueNode;
        }
        return true;
    }
    if (std::strcmp(tag, "array") == 0) {
        out = Plist::makeArray();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            Plist value;
            if (!readValue(child, value, error, depth + 1))
                return false;
            out.append(std::move(value));
        }
        return true;
    }
    if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "date") == 0 ||
        std::strcmp(tag, "data") == 0) {
        // Dates and data stay as their raw text; nothing is decoded.
        out = Plist::makeString(node.text().get());
        return true;
    }
    if (std::strcmp(tag, "real") == 0 || std::strcmp(tag, "integer") == 0) {
        double value = 0;
        // The upper bound below is exclusive because 2^63 is exactly representable as a double yet
        // one past the largest long long, while -2^63 still fits.
        bool integer = std::strcmp(tag, "integer") == 0;
        // An integer beyond 64 bits (or "nan") has no long long value: as bad as bad text.
        if (!parseNumber(node.text().get(), value) ||
            (integer && !(value >= -9223372036854775808.0 && value < 9223372036854775808.0))) {
            error = std::string("bad number \"") + node.text().get() + "\"";
            return false;
        }
        // The cast drops any fraction, so an integer element holding 3.7 becomes 3.
        out = !integer ? Plist::makeReal(value) : Plist::makeInteger(static_cast<long long>(value));
        return true;
    }
    if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
        out = Plist::makeBool(tag[0] == 't');
        return true;
    }
    error = std::string("unknown element <") + tag + ">";
    return false;
}

// Reads the comma-separated numbers of a "{...}" text, ignoring braces and spaces.
std::vector<double> numbersInBraces(const std::string& text) {
    std::vector<double> numbers;
    std::string current;
    // Ends the current piece. Adjacent separators such as "},{" leave it empty, which counts as
    // success and adds nothing.
    auto flush = [&]() -> bool {
        if (current.empty())
            return true;
        double value = 0;
        if (!parseNumber(current, value))
            return false;
        numbers.push_back(value);
        current.clear();
        return true;
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            if (!flush())
                return {};
        } else {
            current += c;
        }
    }
    // Text that does not end in a separator, such as "3,4", still has its last number pending
    // here.
    if (!flush())
        return {};
    return numbers;
}

}  // namespace

// On failure `out` keeps its old value and `error`, if given, receives the reason; on success
// `error` is not touched.
bool Plist::parse(const std::string& xml, Plist& out, std::string* error) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    std::string fault;
    if (!result) {
        fault = result.description();
    } else {
        pugi::xml_node root = document.child("plist");
        // Without a plist root, the document's own top element is taken as the value, so a bare
        // dict also loads.
        pugi::xml_node value = root ? root.first_child() : document.document_element();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value) {
            fault = "no value";
        } else {
            Plist parsed;
            if (readValue(value, parsed, fault, 0)) {
                out = std::move(parsed);
                return true;
            }
        }
    }
    if (error)
        *error = fault;
    return false;
}

bool Plist::load(const std::string& path, Plist& out) {
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        // With an empty name, the report describes the file itself as missing.
        StrictContent::reportMissing("file", path, "");
        return false;
    }
    std::string error;
    if (!parse(files->getStringFromFile(path), out, &error)) {
        log("damaged property list \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Only the count of numbers matters: exactly two, in the order x, y, narrowed to float. `out` is
// unchanged on failure.
bool Plist::parsePoint(const std::string& text, Vec2& out) {
    std::vector<double> n = numbersInBraces(text);
    if (n.size() != 2)
        return false;
    out = Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

bool Plist::parseSize(const std::string& text, Size& out) {
    std::vector<double> n = numbersInBraces(text);
    if (n.size() != 2)
        return false;
    out = Size(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

// Needs exactly four numbers, with or without inner braces, passed to Rect in text order.
bool Plist::parseRect(const std::string& text, Rect& out) {
    std::vector<double> n = numbersInBraces(text);
    if (n.size() != 4)
        return false;
    out = Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
               static_cast<float>(n[3]));
    return true;
}

std::string Plist::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::STRING:
            return text_;
        case Type::REAL: {
            char buffer[64];
            // %g keeps six significant digits, so 0.1234567 reads back as "0.123457".
            std::snprintf(buffer, sizeof buffer, "%g", number_);
            return buffer;
        }
        case Type::INTEGER:
            return std::to_string(static_cast<long long>(number_));
        case Type::BOOLEAN:
            return flag_ ? "true" : "false";
        default:
            return fallback;
    }
}

double Plist::asDouble(double fallback) const {
    switch (type_) {
        case Type::REAL:
        case Type::INTEGER:
            return number_;
        case Type::BOOLEAN:
            return flag_ ? 1 : 0;
        case Type::STRING: {
            double value = 0;
            // The whole string must be a number; "12px" gives the fallback.
            return parseNumber(text_, value) ? value : fallback;
        }
        default:
            return fallback;
    }
}

// Goes through asDouble(), so numeric strings and booleans work too. The fraction is cut toward
// zero: "12.9" gives 12 and -3.9 gives -3.
int Plist::asInt(int fallback) const {
    double value = asDouble(static_cast<double>(fallback));
    // Out-of-range numbers would be undefined as int: keep the fallback instead.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return fallback;
    return static_cast<int>(value);
}

bool Plist::asBool(bool fallback) const {
    switch (type_) {
        case Type::BOOLEAN:
            return flag_;
        case Type::REAL:
        case Type::INTEGER:
            return number_ != 0;
        case Type::STRING:
            // The match is exact and case-sensitive: "yes" is neither true nor false and yields
            // the fallback.
            if (text_ == "true" || text_ == "YES" || text_ == "1")
                return true;
            if (text_ == "false" || text_ == "NO" || text_ == "0")
                return false;
            return fallback;
        default:
            return fallback;
    }
}

// Linear search over keys_, whose index i matches values_[i]. The pointer refers into this dict,
// so do not hold it across a later set().
const Plist* Plist::find(const std::string& key) const {
    if (type_ != Type::DICT)
        return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key)
            return &values_[i];
    }
    return nullptr;
}

// The fallback covers both a missing key and a value with no text form, such as a nested dict. The
// other getters follow the same pattern.
std::string Plist::getString(const std::string& key, const std::string& fallback) const {
    const Plist* value = find(key);
    return value ? value->asString(fallback) : fallback;
}

double Plist::getDouble(const std::string& key, double fallback) const {
    const Plist* value = find(key);
    return value ? value->asDouble(fallback) : fallback;
}

int Plist::getInt(const std::string& key, int fallback) const {
    const Plist* value = find(key);
    return value ? value->asInt(fallback) : fallback;
}

bool Plist::getBool(const std::string& key, bool fallback) const {
    const Plist* value = find(key);
    return value ? value->asBool(fallback) : fallback;
}

Plist Plist::makeString(const std::string& text) {
    Plist value;
    value.type_ = Type::STRING;
    value.text_ = text;
    return value;
}

Plist Plist::makeReal(double number) {
    Plist value;
    value.type_ = Type::REAL;
    value.number_ = number;
    return value;
}

Plist Plist::makeInteger(long long number) {
    Plist value;
    value.type_ = Type::INTEGER;
    // Integers share the double field with reals, so they are exact only up to 2^53 in magnitude.
    value.number_ = static_cast<double>(number);
    return value;
}

Plist Plist::makeBool(bool flag) {
    Plist value;
    value.type_ = Type::BOOLEAN;
    value.flag_ = flag;
    return value;
}

Plist Plist::makeDict() {
    Plist value;
    value.type_ = Type::DICT;
    return value;
}

Plist Plist::makeArray() {
    Plist value;
    value.type_ = Type::ARRAY;
    return value;
}

void Plist::set(const std::string& key, Plist value) {
    if (type_ != Type::DICT)
        return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        // A repeated key keeps the later value, as a reader of the file would expect.
        if (keys_[i] == key) {
            // Replacing in place keeps the key's original position and the two lists aligned.
            values_[i] = std::move(value);
            return;
        }
    }
    // Both lists must grow together, since find() pairs them by index.
    keys_.push_back(key);
    values_.push_back(std::move(value));
}

// Array elements use values_ alone, with no keys. Calls on any other type are ignored.
void Plist::append(Plist value) {
    if (type_ != Type::ARRAY)
        return;
    values_.push_back(std::move(value));
}

}  // namespace engine
