// Fuzzes the property-list reader: the bytes are parsed as XML and every value is read
// back the way sprite sheets and particle systems read theirs.
#include "engine/Plist.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"

namespace {

void readBack(const engine::Plist& value) {
    if (value.isDict() && value.keys().size() != value.values().size())
        fuzz::fail("dictionary keys and values differ in number");
    (void)value.asString();
    (void)value.asDouble();
    (void)value.asInt();
    (void)value.asBool();
    if (value.getType() == engine::Plist::Type::STRING) {
        std::string text = value.asString();
        engine::Vec2 point;
        engine::Size size;
        engine::Rect rect;
        engine::Plist::parsePoint(text, point);
        engine::Plist::parseSize(text, size);
        engine::Plist::parseRect(text, rect);
    }
    for (size_t i = 0; i < value.values().size(); ++i) {
        if (value.isDict()) {
            const std::string& key = value.keys()[i];
            (void)value.find(key);
            (void)value.getInt(key);
            (void)value.getString(key);
        }
        readBack(value.values()[i]);
    }
}

}  // namespace

namespace fuzz {

int plist(const uint8_t* data, size_t size) {
    InputScope scope;
    engine::Plist root;
    std::string error;
    if (!engine::Plist::parse(text(data, size), root, &error)) {
        if (error.empty())
            fail("a rejected property list gives no reason");
        return 0;
    }
    readBack(root);
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::plist)
