// Schema and reference checks of the configuration tables.
#include "Entity/TableSchema.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>

#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Entity/RecordReader.h"
#include "Framework/KelUtils.h"

namespace {

// Checks a table's array against its schema and mends or drops its records in place. compile()
// turns the schema into ranges, references and a field list; check() then takes each record
// through clamping, the record rules and the references, in that order, so later steps see clamped
// values. A quick direct check settles the records it can, and the full validator runs only for
// the others. Both paths share the slots, which hold pointers to the values of the current record,
// and append their messages to one problem list.
constexpr auto memberOf = &TableSchema::memberOf;
constexpr auto textOf = &TableSchema::textOf;
using Compiled = TableSchema::Compiled;

// "record 3 (ID 6)": the position in the file, and the record's key when it has one (as
// it was read, before any clamping).
class RecordName {
  public:
    // Reads the key at construction and keeps it as a number, so the name shows the file's value
    // even after the key field itself is clamped. The schema is held by reference and must outlive
    // the name.
    RecordName(const Compiled& schema, const rapidjson::Value& record, rapidjson::SizeType index)
        : schema_(schema), index_(index) {
        if (schema.key.empty())
            return;
        const rapidjson::Value* id = memberOf(record, schema.key.c_str());
        hasId_ = id && id->IsInt64();
        if (hasId_)
            id_ = id->GetInt64();
    }
    // As above, with the key's value already found (null when the record has none).
    RecordName(const Compiled& schema, const rapidjson::Value* id, rapidjson::SizeType index)
        : schema_(schema), index_(index) {
        hasId_ = id && id->IsInt64();
        if (hasId_)
            id_ = id->GetInt64();
    }
    // Built only when a problem names the record.
    const std::string& text() {
        // An empty text_ means not built yet; the text is never empty once made, so later calls
        // return the stored one.
        if (text_.empty()) {
            text_ = "record " + std::to_string(index_);
            if (hasId_)
                text_ += " (" + schema_.key + " " + std::to_string(id_) + ")";
        }
        return text_;
    }

  private:
    const Compiled& schema_;
    rapidjson::SizeType index_;
    bool hasId_ = false;
    int64_t id_ = 0;
    std::string text_;
};

// The value as a 64-bit integer; numbers above that range count as the largest.
bool integerOf(const rapidjson::Value& value, int64_t& out) {
    if (value.IsInt64()) {
        out = value.GetInt64();
        return true;
    }
    // Reached only by values above the signed range, such as 9223372036854775808. Reading them as
    // the largest int64 lets a maximum pull them down like any other number. Doubles, even 3.0,
    // return false and are never clamped.
    if (value.IsUint64()) {
        out = std::numeric_limits<int64_t>::max();
        return true;
    }
    return false;
}

// The three list texts of the tables, matched as their schema patterns say; any other
// pattern is left to the validator.
constexpr const char* POINT_PATTERN = "^(null|\\{-?[0-9]+(\\.[0-9]+)?,-?[0-9]+(\\.[0-9]+)?\\})$";
constexpr const char* PAIRS_PATTERN = "^([0-9]+\\|-?[0-9]+(,[0-9]+\\|-?[0-9]+)*)?$";
constexpr const char* BRACE_PATTERN = "^\\{(-?[0-9]+(,-?[0-9]+)*)?\\}$";

// Reads a text strictly forward. A failed take() moves nothing, but the longer reads do not go
// back over what they consumed, so a caller has to give up after a failure rather than try another
// form from the same place.
class TextCursor {
  public:
    TextCursor(const char* text, size_t size) : at_(text), end_(text + size) {}
    bool atEnd() const { return at_ == end_; }
    bool take(char c) {
        if (at_ == end_ || *at_ != c)
            return false;
        ++at_;
        return true;
    }
    // [0-9]+
    bool digits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9')
            ++at_;
        return at_ != start;
    }
    // -?[0-9]+
    bool integer() {
        // The result is ignored because the minus sign is optional.
        take('-');
        return digits();
    }
    // -?[0-9]+(\.[0-9]+)?
    bool decimal() {
        if (!integer())
            return false;
        // Once a dot is taken, digits must follow: "1" and "1.5" pass, "1." fails.
        return !take('.') || digits();
    }
    bool rest(const char* text) {
        for (; *text; ++text) {
            if (!take(*text))
                return false;
        }
        return true;
    }

  private:
    const char* at_;
    const char* end_;
};

bool matchesPattern(Compiled::Pattern pattern, const char* text, size_t size) {
    TextCursor in(text, size);
    switch (pattern) {
        case Compiled::Pattern::NONE:
            return true;
        case Compiled::Pattern::POINT:
            // The size test makes "null" the whole text. Any other text of four characters fails
            // below, since the shortest point, such as "{0,0}", has five.
            if (size == 4 && in.rest("null"))
                return true;
            return in.take('{') && in.decimal() && in.take(',') && in.decimal() && in.take('}') &&
                   in.atEnd();
        case Compiled::Pattern::PAIRS:
            if (in.atEnd())
                return true;
            // A taken comma demands another pair: "4|2,5|-1" goes round twice and ends at the end
            // of the text, while "4|2," fails at digits().
            do {
                if (!in.digits() || !in.take('|') || !in.integer())
                    return false;
            } while (in.take(','));
            return in.atEnd();
        case Compiled::Pattern::BRACE:
            if (!in.take('{'))
                return false;
            // "{}" is a valid empty list. It is tested here because the loop below needs at least
            // one number.
            if (in.take('}'))
                return in.atEnd();
            do {
                if (!in.integer())
                    return false;
            } while (in.take(','));
            return in.take('}') && in.atEnd();
        case Compiled::Pattern::OTHER:
            return false;
    }
    return false;
}

// True when the value surely passes its field's rule; false when it fails or the rule
// is beyond the direct check (the validator then decides).
bool passes(const Compiled::Field& field, const rapidjson::Value& value) {
    // Comes first because such a field has no type and would otherwise be treated as a string
    // further down.
    if (field.any)
        return true;
    if (field.unjudged)
        return false;
    if (field.isInteger) {
        if (!value.IsInt64())
            return false;
        int64_t number = value.GetInt64();
        // The bounds can be read as int64 without a test, because listFields stores only bounds of
        // that kind. Both ends are inclusive.
        return (!field.low || number >= field.low->GetInt64()) &&
               (!field.high || number <= field.high->GetInt64());
    }
    if (!value.IsString())
        return false;
    // Testing for an empty text is enough: listFields marks a field with a minLength above 1 as
    // unjudged, and that case has already returned.
    if (field.minLength > 0 && value.GetStringLength() == 0)
        return false;
    return matchesPattern(field.pattern, value.GetString(), value.GetStringLength());
}

// The field of a member name: the one after the previous member's first (tables list
// their fields in schema order), else any.
int fieldIndexOf(const Compiled& schema, const rapidjson::Value& name, size_t& next) {
    const char* text = name.GetString();
    rapidjson::SizeType size = name.GetStringLength();
    auto same = [&](size_t index) {
        const std::string& candidate = schema.fields[index].name;
        // Equal sizes are also what keeps the loop below inside both texts.
        if (candidate.size() != size)
            return false;
        // Field names are short: a loop beats a call.
        for (rapidjson::SizeType k = 0; k < size; ++k) {
            if (candidate[k] != text[k])
                return false;
        }
        return true;
    };
    // The guess costs one comparison when the members follow schema order. With fields ID, Name,
    // Price and members ID, Extra, Name, the unknown Extra scans the whole list and leaves next at
    // 1, so Name is again found at the first try.
    if (next < schema.fields.size() && same(next))
        return static_cast<int>(next++);
    for (size_t index = 0; index < schema.fields.size(); ++index) {
        if (same(index)) {
            next = index + 1;
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The first value of each field of a record, by the field's place in the schema.
using Slots = std::array<rapidjson::Value*, 64>;

// In one pass over the record's members: finds the first value of each field. False when
// a field is repeated (the validator judges those records).
bool findFields(const Compiled& schema, rapidjson::Value& record, Slots& slots) {
    // The array is reused from record to record, so pointers of the previous record must go. Only
    // the places that have a field are cleared; the others are never read. listFields keeps the
    // number of fields within the array's 64 places.
    std::fill_n(slots.begin(), schema.fields.size(), nullptr);
    bool single = true;
    size_t next = 0;
    for (auto member = record.MemberBegin(); member != record.MemberEnd(); ++member) {
        int index = fieldIndexOf(schema, member->name, next);
        if (index < 0)
            continue;
        // Taken by reference so that the assignment below fills the array. The first value wins,
        // which matches FindMember on the other path.
        rapidjson::Value*& slot = slots[static_cast<size_t>(index)];
        if (slot)
            single = false;
        else
            slot = &member->value;
    }
    return single;
}

// Clamps the record's integers to their ranges, in schema order as clampRecord does, and
// tells whether the record surely passes its rules.
bool clampAndCheckDirectly(const std::string& tablePath, const Compiled& schema, const Slots& slots,
                           RecordName& name, std::vector<std::string>& problems) {
    // Turns false at the first doubtful field, but the loop goes on, since the remaining integers
    // still have to be clamped and reported.
    bool sure = true;
    for (size_t index = 0; index < schema.fields.size(); ++index) {
        const Compiled::Field& field = schema.fields[index];
        rapidjson::Value* value = slots[index];
        if (!value) {
            // A missing optional field is fine. A missing required one only makes the result
            // unsure; the validator then fails the record and the message is made from that.
            sure = sure && !field.required;
            continue;
        }
        int64_t number = 0;
        if (field.isInteger && integerOf(*value, number)) {
            // Both tests look at the number as read. With a range of 0 to 100, 250 gives the bound
            // 100 and -5 gives 0, while 40 stays equal to its bound and is not reported.
            int64_t bound = number;
            if (field.low && number < field.low->GetInt64())
                bound = field.low->GetInt64();
            if (field.high && number > field.high->GetInt64())
                bound = field.high->GetInt64();
            if (bound != number) {
                problems.push_back(tablePath + ": " + name.text() + ": field \"" + field.name +
                                   "\" is " + std::to_string(number) +
                                   ", outside its range; clamped to " + std::to_string(bound));
                // Writes through the slot into the record itself, so the validator, the reference
                // check and the table's reader all get the clamped value.
                value->SetInt64(bound);
            }
        }
        // Must follow the clamping: an integer just brought into its range passes here and spares
        // the record the validator.
        sure = sure && passes(field, *value);
    }
    return sure;
}

// Lists the fields for the direct check; false when the record rules hold more than it
// knows ("type" object, "required", "properties"; per field "type" integer or string,
// integer bounds, "minLength" up to 1 and the three list patterns).
bool listFields(const rapidjson::Value& itemSchema, const rapidjson::Value& properties,
                std::vector<Compiled::Field>& fields) {
    // Keywords that describe a field without restricting it. The rfind call from position 0 is a
    // "starts with" test, so "x-ref" and "x-none" count as notes here; compile() reads them
    // separately.
    auto annotation = [](const rapidjson::Value& name) {
        std::string text(name.GetString(), name.GetStringLength());
        return text == "description" || text == "title" || text.rfind("x-", 0) == 0;
    };
    // A record rule outside this set, "additionalProperties" for example, would go unnoticed by
    // the direct check, so it turns that check off for the whole table.
    for (auto rule = itemSchema.MemberBegin(); rule != itemSchema.MemberEnd(); ++rule) {
        std::string keyword = rule->name.GetString();
        if (keyword == "type") {
            if (textOf(&rule->value) != "object")
                return false;
        } else if (keyword != "required" && keyword != "properties" && !annotation(rule->name)) {
            return false;
        }
    }
    for (auto property = properties.MemberBegin(); property != properties.MemberEnd(); ++property) {
        if (!property->value.IsObject())
            return false;
        Compiled::Field field;
        field.name.assign(property->name.GetString(), property->name.GetStringLength());
        for (auto rule = property->value.MemberBegin(); rule != property->value.MemberEnd();
             ++rule) {
            std::string keyword = rule->name.GetString();
            const rapidjson::Value& value = rule->value;
            if (keyword == "type") {
                std::string type = textOf(&value);
                field.isInteger = type == "integer";
                field.isString = type == "string";
                // The |= keeps a doubt raised by any earlier keyword, whatever the order of the
                // keywords. A "type" given as an array reads as an empty text and so counts as
                // unknown.
                field.unjudged |= !field.isInteger && !field.isString;
            } else if (keyword == "minimum" || keyword == "maximum") {
                // A bound such as 0.5 cannot be stored for the integer comparison, so the field
                // goes to the validator instead of being checked without it.
                field.unjudged |= !value.IsInt64();
                if (value.IsInt64())
                    (keyword == "minimum" ? field.low : field.high) = &value;
            } else if (keyword == "minLength") {
                field.unjudged |= !value.IsUint() || value.GetUint() > 1;
                if (value.IsUint())
                    field.minLength = value.GetUint();
            } else if (keyword == "pattern") {
                // Patterns are compared as texts, character for character. An equivalent pattern
                // written differently becomes OTHER: the result stays correct, but each record
                // holding that field needs the validator. Changing a pattern in a schema therefore
                // means changing its constant and its case in matchesPattern too.
                std::string pattern = textOf(&value);
                field.pattern = pattern == POINT_PATTERN   ? Compiled::Pattern::POINT
                                : pattern == PAIRS_PATTERN ? Compiled::Pattern::PAIRS
                                : pattern == BRACE_PATTERN ? Compiled::Pattern::BRACE
                                                           : Compiled::Pattern::OTHER;
                field.unjudged |= field.pattern == Compiled::Pattern::OTHER;
            } else if (!annotation(rule->name)) {
                field.unjudged = true;
            }
        }
        // A type's rules apply to values of that type only; without a type any value
        // would be judged by them.
        field.unjudged |= !field.isInteger && !field.isString;
        fields.push_back(std::move(field));
    }
    // Runs after the properties are listed, because it marks entries already there.
    if (const rapidjson::Value* required = memberOf(itemSchema, "required")) {
        if (!required->IsArray())
            return false;
        for (const auto& name : required->GetArray()) {
            if (!name.IsString())
                return false;
            auto found = std::find_if(fields.begin(), fields.end(), [&name](const auto& field) {
                return field.name == std::string(name.GetString(), name.GetStringLength());
            });
            // A required name without a property has no rule for its value, so only its presence
            // matters. The entry goes behind the properties and leaves their places unchanged.
            if (found == fields.end()) {
                Compiled::Field any;
                any.name.assign(name.GetString(), name.GetStringLength());
                any.any = true;
                any.required = true;
                fields.push_back(std::move(any));
            } else {
                found->required = true;
            }
        }
    }
    // Each field needs a place in Slots, which has 64. A larger schema is still checked, through
    // clampRecord and the validator.
    return fields.size() <= 64;
}

// Clamps every integer field of the record to its schema range.
void clampRecord(const std::string& tablePath, const Compiled& schema, rapidjson::Value& record,
                 RecordName& name, std::vector<std::string>& problems) {
    // Used when the direct check is off and no slots were filled, so each field is searched by
    // name. The result and the problem line are the same as in clampAndCheckDirectly; a change to
    // one belongs in the other.
    for (const Compiled::Range& range : schema.ranges) {
        auto field = record.FindMember(range.field.c_str());
        int64_t value = 0;
        if (field == record.MemberEnd() || !integerOf(field->value, value))
            continue;
        int64_t bound = value;
        // Unlike the direct check's bounds, these come straight from the schema and may be
        // fractional. Such a bound is passed over here and left to the validator.
        if (range.low && range.low->IsInt64() && value < range.low->GetInt64())
            bound = range.low->GetInt64();
        if (range.high && range.high->IsInt64() && value > range.high->GetInt64())
            bound = range.high->GetInt64();
        if (bound == value)
            continue;
        problems.push_back(tablePath + ": " + name.text() + ": field \"" + range.field + "\" is " +
                           std::to_string(value) + ", outside its range; clamped to " +
                           std::to_string(bound));
        field->value.SetInt64(bound);
    }
}

// The field a failed validation is about: the one the pointer names, else the first
// required field the record lacks.
std::string failedField(const rapidjson::Value& itemSchema, const rapidjson::Value& record,
                        const Compiled::Validator::PointerType& pointer) {
    // The first token is the record's own field, even when the failure lies deeper inside its
    // value. A pointer without tokens means the record as a whole failed, as it does when a
    // required field is missing.
    if (pointer.GetTokenCount() > 0)
        return std::string(pointer.GetTokens()[0].name, pointer.GetTokens()[0].length);
    if (const rapidjson::Value* required = memberOf(itemSchema, "required")) {
        if (required->IsArray()) {
            for (const auto& key : required->GetArray()) {
                // Goes by the order of the "required" list, so with several fields missing the
                // message names the first of them.
                if (key.IsString() && !memberOf(record, key.GetString()))
                    return key.GetString();
            }
        }
    }
    return "";
}

std::string describeFailure(const std::string& keyword, const rapidjson::Value& record,
                            const std::string& field) {
    if (keyword == "required")
        return "is missing";
    if (keyword == "type") {
        const rapidjson::Value* value = memberOf(record, field.c_str());
        // Separates numbers such as 2.5, or ones beyond the int64 range, from values of another
        // type. A whole number in a text field still "has the wrong type".
        if (value && value->IsNumber() && !value->IsInt64())
            return "is not a whole number in range";
        return "has the wrong type";
    }
    if (keyword == "pattern")
        return "is not written as the table expects";
    if (keyword == "minLength")
        return "is empty";
    return "fails \"" + keyword + "\"";
}

// Collects the integers of "x-none" and skips other entries. The first one in file order goes to
// `first`, which the sorted set could not tell: for [0,-1] it is 0, although the set begins with
// -1. Without an integer `first` keeps its value, so a reference's cleared value stays 0.
std::set<int> noneValuesOf(const rapidjson::Value& rule, int* first) {
    std::set<int> none;
    if (const rapidjson::Value* nothing = memberOf(rule, "x-none")) {
        if (nothing->IsArray()) {
            for (const auto& value : nothing->GetArray()) {
                if (!value.IsInt())
                    continue;
                if (none.empty() && first)
                    *first = value.GetInt();
                none.insert(value.GetInt());
            }
        }
    }
    return none;
}

// Writes the numbers back in the form BRACE_PATTERN accepts: 4 and 7 give "{4,7}", and no numbers
// give "{}".
std::string braceList(const std::vector<int>& ids) {
    std::string text = "{";
    for (size_t k = 0; k < ids.size(); ++k)
        text += (k ? "," : "") + std::to_string(ids[k]);
    return text + "}";
}

// The identifiers of each reference's target, asked for once per check.
class TargetIds {
  public:
    // Holds one answer per reference, by its place in the schema's list. The lookup is kept by
    // reference and must outlive this object, and the sets it returns must stay valid until the
    // check ends.
    TargetIds(const TableSchema::IdLookup& ids, size_t references)
        : ids_(ids), known_(references, nullptr), asked_(references, false) {}
    const std::set<int>* of(const Compiled::Reference& reference, size_t index) {
        // Whether a target was asked for is kept apart from the answer, because null is an answer
        // too: the table cannot be checked against. Without the flag it would be asked for again
        // at each record.
        if (!asked_[index]) {
            known_[index] = ids_(reference.table, reference.key);
            asked_[index] = true;
        }
        return known_[index];
    }

  private:
    const TableSchema::IdLookup& ids_;
    std::vector<const std::set<int>*> known_;
    std::vector<bool> asked_;
};

// Whether every identifier of a list text written plainly ("{1,-2,3}" for "brace",
// "4|2,5|1" for "pairs", short numbers, no list longer than the game reads, no count it
// would refuse) is known or means nothing. False for anything else too: the general
// reading below then decides, with its own log lines.
bool plainListAllKnown(const rapidjson::Value& value, const std::string& list,
                       const std::set<int>& known, const std::set<int>& none) {
    if (!value.IsString() || value.GetStringLength() > kel::KelUtils::LIST_CONTENT_MAX)
        return false;
    const char* at = value.GetString();
    const char* end = at + value.GetStringLength();
    // -?[0-9]{1,9}
    auto number = [&](int& out) {
        bool negative = at != end && *at == '-';
        if (negative)
            ++at;
        int digits = 0;
        long parsed = 0;
        for (; at != end && *at >= '0' && *at <= '9' && digits < 10; ++at, ++digits)
            parsed = parsed * 10 + (*at - '0');
        out = static_cast<int>(negative ? -parsed : parsed);
        // Nine digits at most are accepted, so the largest number taken, 999999999, fits an int. A
        // tenth digit refuses the number, and with it the plain reading of the whole list.
        return digits > 0 && digits < 10;
    };
    auto fine = [&](int id) { return none.count(id) > 0 || known.count(id) > 0; };
    int id = 0;
    if (list == "brace") {
        // The condition also steps past the opening brace.
        if (at == end || *at++ != '{')
            return false;
        // "{}" names nothing, so nothing can be unknown, provided the text ends there.
        if (at != end && *at == '}')
            return at + 1 == end;
        do {
            if (!number(id) || !fine(id))
                return false;
        } while (at != end && *at == ',' && ++at);
        // The loop condition steps over each comma, so a number must follow it. "{1,-2,3}" checks
        // 1, -2 and 3, then stops at the brace, which has to be the last character.
        return at != end && *at == '}' && at + 1 == end;
    }
    if (list == "pairs") {
        if (at == end)
            return true;
        int count = 0;
        do {
            // Reads one "id|count" pair from left to right; the order matters because each part
            // moves the position. Only the id is looked up. For "4|2,5|1" those are 4 and 5, and
            // "4|101" is left to the general reading.
            if (!number(id) || at == end || *at++ != '|' || !number(count) || count > 100 ||
                !fine(id))
                return false;
        } while (at != end && *at == ',' && ++at);
        return at == end;
    }
    return false;
}

// Checks the record's references. A dangling one is, as its rule's "x-dangling" says,
// taken out of its list ("remove"), set to the first "nothing" value ("clear"), reported
// and left for the game to skip ("keep"), or drops the record (the default): the reason
// is returned then.
std::string checkRecordReferences(const std::string& tablePath, const Compiled& schema,
                                  rapidjson::Value& record, const Slots* slots, RecordName& name,
                                  TargetIds& targets, std::vector<std::string>& problems,
                                  rapidjson::Value::AllocatorType& allocator) {
    // Kept outside the loop so that their storage is reused from one reference to the next.
    std::vector<int> kept;
    std::vector<int> unknown;
    for (size_t index = 0; index < schema.references.size(); ++index) {
        const Compiled::Reference& reference = schema.references[index];
        rapidjson::Value* value = nullptr;
        // The slot saves a search by name. The search remains for records read without slots and
        // for fields the list has no place for.
        if (slots && reference.fieldIndex >= 0) {
            value = (*slots)[static_cast<size_t>(reference.fieldIndex)];
        } else {
            auto field = record.FindMember(reference.field.c_str());
            value = field == record.MemberEnd() ? nullptr : &field->value;
        }
        if (!value)
            continue;
        const std::set<int>* known = targets.of(reference, index);
        // Null means the target table cannot be checked against; the reference is then accepted as
        // it stands.
        if (!known)
            continue;
        const std::set<int>& none = reference.none;
        // A single identifier, the common case, needs no list; nor does a plain list.
        if (value->IsInt()) {
            int id = value->GetInt();
            if (none.count(id) > 0 || known->count(id) > 0)
                continue;
        } else if (plainListAllKnown(*value, reference.list, *known, none)) {
            continue;
        }
        kept.clear();
        unknown.clear();
        // The general reading, for lists the quick one refused. It may still find nothing wrong,
        // for instance in a list with unusual spelling, and then the value is left untouched.
        for (int id : TableSchema::referencedIds(*value, reference.list)) {
            if (none.count(id) == 0 && known->count(id) == 0)
                unknown.push_back(id);
            else
                kept.push_back(id);
        }
        if (unknown.empty())
            continue;
        // Names only the first unknown identifier, though the list may hold more.
        std::string what = "field \"" + reference.field + "\" names " + reference.table + " " +
                           std::to_string(unknown.front()) + ", which does not exist";
        // Only brace lists can be shortened. A "remove" rule on a pair list or a single integer
        // falls through to the last branch and drops the record.
        if (reference.dangling == "remove" && reference.list == "brace") {
            problems.push_back(tablePath + ": " + name.text() + ": " + what +
                               "; taken out of the list");
            // All unknown identifiers go at once, and the others keep their order: "{1,9,3}" with
            // 9 unknown becomes "{1,3}". The text is a local, so SetString gets the allocator to
            // make a copy that the record can keep.
            std::string text = braceList(kept);
            value->SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()),
                             allocator);
        } else if (reference.dangling == "keep") {
            problems.push_back(tablePath + ": " + name.text() + ": " + what +
                               "; kept, the game goes on without it");
        } else if (reference.dangling == "clear" && value->IsInt()) {
            problems.push_back(tablePath + ": " + name.text() + ": " + what + "; read as " +
                               std::to_string(reference.cleared));
            // Works for a single integer only, as the condition says; a list under a "clear" rule
            // drops the record.
            value->SetInt(reference.cleared);
        } else {
            // Ends at the first reference that cannot be mended. Repairs made to earlier fields,
            // and their problem lines, stay in place although the record is then dropped.
            return what;
        }
    }
    return "";
}

}  // namespace

std::unique_ptr<TableSchema::Compiled> TableSchema::compile(const rapidjson::Value& schema) {
    auto compiled = std::make_unique<Compiled>();
    // Written out and read back rather than copied: a copy would still point at the
    // texts of a document parsed in place, which may go before the compiled schema.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    schema.Accept(writer);
    compiled->copy.Parse(text.GetString(), text.GetSize());
    // From here on everything is read from the copy. The bounds and itemSchema are pointers into
    // it, so they live exactly as long as the compiled schema.
    const rapidjson::Value& own = compiled->copy;
    compiled->key = textOf(memberOf(own, "x-key"));
    const rapidjson::Value* itemSchema = memberOf(own, "items");
    const rapidjson::Value* properties = itemSchema ? memberOf(*itemSchema, "properties") : nullptr;
    // Without record rules the result has a null `rules`, which check() recognises and reports.
    if (!itemSchema || !itemSchema->IsObject() || !properties || !properties->IsObject())
        return compiled;
    compiled->itemSchema = itemSchema;
    compiled->rules = std::make_unique<Compiled::Rules>(*itemSchema);
    compiled->direct = listFields(*itemSchema, *properties, compiled->fields);
    for (auto property = properties->MemberBegin(); property != properties->MemberEnd();
         ++property) {
        const rapidjson::Value& rule = property->value;
        std::string field(property->name.GetString(), property->name.GetStringLength());
        if (textOf(memberOf(rule, "type")) == "integer") {
            // Each integer property is listed, with null for a bound it lacks; clampRecord skips
            // null bounds.
            compiled->ranges.push_back(
                {field, memberOf(rule, "minimum"), memberOf(rule, "maximum")});
        }
        std::string target = textOf(memberOf(rule, "x-ref"));
        // "Toy.ID" splits at position 3 into table "Toy" and key "ID". A property without "x-ref"
        // gives an empty text, finds no dot and is no reference.
        size_t dot = target.find('.');
        if (dot == std::string::npos)
            continue;
        Compiled::Reference reference;
        reference.field = field;
        reference.target = target;
        reference.table = target.substr(0, dot);
        reference.key = target.substr(dot + 1);
        reference.none = noneValuesOf(rule, &reference.cleared);
        reference.list = textOf(memberOf(rule, "x-list"));
        reference.dangling = textOf(memberOf(rule, "x-dangling"));
        compiled->references.push_back(std::move(reference));
    }
    // Places are worked out after listFields has finished, and only if it succeeded, since a
    // refused list may be incomplete. Otherwise they stay -1 and the values are searched by name.
    if (compiled->direct) {
        auto indexOf = [&compiled](const std::string& name) {
            for (size_t index = 0; index < compiled->fields.size(); ++index) {
                if (compiled->fields[index].name == name)
                    return static_cast<int>(index);
            }
            return -1;
        };
        compiled->keyIndex = compiled->key.empty() ? -1 : indexOf(compiled->key);
        for (Compiled::Reference& reference : compiled->references)
            reference.fieldIndex = indexOf(reference.field);
    }
    return compiled;
}

const rapidjson::Value* TableSchema::memberOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Builds the string from the stored length, so a zero character inside the text does not cut it
// short.
std::string TableSchema::textOf(const rapidjson::Value* value) {
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string();
}

std::string TableSchema::tableNameOf(const std::string& tablePath) {
    size_t slash = tablePath.find_last_of('/');
    std::string file = slash == std::string::npos ? tablePath : tablePath.substr(slash + 1);
    // Only the last ".json" and what follows it are cut off; a name without it is returned whole.
    size_t dot = file.rfind(".json");
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string TableSchema::schemaPathOf(const std::string& tablePath) {
    // The slash stays with the folder. A path without one gives an empty folder, so "Toy.json"
    // leads to "schema/Toy.schema.json".
    size_t slash = tablePath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : tablePath.substr(0, slash + 1);
    return folder + "schema/" + tableNameOf(tablePath) + ".schema.json";
}

void TableSchema::check(const std::string& tablePath, rapidjson::Value& root,
                        const rapidjson::Value& schema, const IdLookup& ids,
                        std::vector<std::string>& problems,
                        rapidjson::Value::AllocatorType& allocator) {
    // The compiled schema is a temporary that lasts until this call returns. Callers checking
    // several tables against one schema save work by compiling it themselves.
    check(tablePath, root, *compile(schema), ids, problems, allocator);
}

void TableSchema::check(const std::string& tablePath, rapidjson::Value& root,
                        const Compiled& schema, const IdLookup& ids,
                        std::vector<std::string>& problems,
                        rapidjson::Value::AllocatorType& allocator) {
    if (!root.IsArray()) {
        problems.push_back(tablePath + ": the table is not an array of records; read as empty");
        root.SetArray();
        return;
    }
    if (!schema.rules) {
        // Unlike a root that is no array, the table is left as it is here.
        problems.push_back(tablePath + ": its schema has no record rules; nothing checked");
        return;
    }
    // One validator for the whole table, reset before each record.
    Compiled::Validator validator(*schema.rules);
    TargetIds targets(ids, schema.references.size());
    Slots slots;
    // Indices name the records as the file has them, also after earlier ones are dropped.
    rapidjson::SizeType index = 0;
    // Only a kept record moves i on, while index moves every time. If record 1 of three is
    // dropped, the last one slides to i = 1 but is still named record 2.
    for (rapidjson::SizeType i = 0; i < root.Size(); ++index) {
        rapidjson::Value& record = root[i];
        // The direct check passes most records; the validator judges the rest, and names
        // what fails.
        bool direct = record.IsObject() && schema.direct;
        // The slots are filled only when `direct` holds, so each later use of them has to test it.
        // A repeated field makes the result unsure but still leaves the slots filled.
        bool sure = direct && findFields(schema, record, slots);
        RecordName name =
            direct && schema.keyIndex >= 0
                ? RecordName(schema, slots[static_cast<size_t>(schema.keyIndex)], index)
                : RecordName(schema, record, index);
        // The call stands before "&& sure" on purpose: the other way round, a record with a
        // repeated field would skip it and keep its integers unclamped.
        if (direct)
            sure = clampAndCheckDirectly(tablePath, schema, slots, name, problems) && sure;
        else if (record.IsObject())
            clampRecord(tablePath, schema, record, name, problems);
        // The validator remembers a failure, so without the reset one bad record would affect the
        // next.
        validator.Reset();
        std::string why;
        // Accept sends the record through the validator and returns false when a rule fails;
        // keyword and pointer then tell which one. It is skipped for a record the direct check is
        // sure of.
        if (!sure && !record.Accept(validator)) {
            if (!record.IsObject()) {
                why = "is not an object";
            } else {
                std::string keyword = validator.GetInvalidSchemaKeyword();
                std::string field =
                    failedField(*schema.itemSchema, record, validator.GetInvalidDocumentPointer());
                why = "field \"" + field + "\" " + describeFailure(keyword, record, field);
            }
        } else if (ids) {
            why = checkRecordReferences(tablePath, schema, record, direct ? &slots : nullptr, name,
                                        targets, problems, allocator);
        }
        if (why.empty()) {
            ++i;
            continue;
        }
        problems.push_back(tablePath + ": " + name.text() + ": " + why + "; record dropped");
        // Erase moves the later records down and keeps their order. The `record` reference and the
        // slots no longer belong to this record afterwards, so the problem line is made before it.
        root.Erase(root.Begin() + i);
    }
}

std::vector<int> TableSchema::referencedIds(const rapidjson::Value& value,
                                            const std::string& list) {
    std::vector<int> ids;
    if (value.IsInt()) {
        ids.push_back(value.GetInt());
    } else if (value.IsString() && list == "brace") {
        ids = kel::KelUtils::SplitStringToInt(value.GetString(), ",");
    } else if (value.IsString() && list == "pairs") {
        // Keeps each identifier once, in the order of its first appearance. The set only remembers
        // what was seen, as its own order would be numeric.
        std::set<int> seen;
        for (int id : RecordReader::expandPairs(value.GetString())) {
            if (seen.insert(id).second)
                ids.push_back(id);
        }
    }
    // A value of another type, or a text whose list kind is unknown, gives no identifiers, and the
    // reference check then finds nothing to complain about.
    return ids;
}

std::set<int> TableSchema::idsOf(const rapidjson::Value& root, const char* key) {
    std::set<int> ids;
    if (!root.IsArray())
        return ids;
    for (const auto& record : root.GetArray()) {
        const rapidjson::Value* id = memberOf(record, key);
        // Records without the key, or with one that does not fit an int, add nothing, so a
        // reference to them counts as dangling.
        if (id && id->IsInt())
            ids.insert(ids.end(), id->GetInt());  // tables mostly list ids in order
    }
    return ids;
}
