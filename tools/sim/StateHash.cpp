// The state fingerprint. Every stored value counts, including those no code asks for at
// the end.
#include "StateHash.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "SceneQuery.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"

namespace {

void describeTree(std::ostream& out, engine::Node* node, int depth) {
    const engine::Vec2& at = node->getPosition();
    out << depth << " " << node->getName() << " " << SceneQuery::kindOf(node) << " "
        << (node->isVisible() ? 1 : 0) << " " << std::lround(at.x) << " " << std::lround(at.y)
        << "\n";
    for (engine::Node* child : node->getChildrenInDrawOrder())
        describeTree(out, child, depth + 1);
}

// A stored value written as the store's SQL engine writes a literal, so that the text
// (and the hash) of a state stays the one earlier runs recorded: integers in decimal,
// texts in single quotes with quotes doubled (up to a zero byte), numbers with up to 15
// significant digits and always a decimal point, or 20 digits in exponent form when 15
// do not give the same number back.
std::string literalOf(const engine::UserDefault::StoredValue& value) {
    using Type = engine::UserDefault::ValueType;
    if (value.empty)
        return "NULL";
    switch (value.type) {
        case Type::STRING: {
            std::string text = "'";
            for (char c : value.text) {
                if (c == '\0')
                    break;
                text += c;
                if (c == '\'')
                    text += '\'';
            }
            return text + "'";
        }
        case Type::FLOAT:
        case Type::DOUBLE: {
            char* text = sqlite3_mprintf("%!.15g", value.real);
            bool same = text && std::strtod(text, nullptr) == value.real;
            std::string literal = text ? text : "";
            sqlite3_free(text);
            if (!same) {
                text = sqlite3_mprintf("%!.20e", value.real);
                literal = text ? text : "";
                sqlite3_free(text);
            }
            return literal;
        }
        default:
            return std::to_string(value.integer);
    }
}

void describeStore(std::ostream& out) {
    engine::UserDefault::getInstance()->forEachValue(
        [&out](const engine::UserDefault::StoredValue& value) {
            out << "store " << value.key.c_str() << " " << static_cast<int>(value.type) << " "
                << literalOf(value) << "\n";
        });
}

}  // namespace

std::string StateHash::describe(engine::Node* scene) {
    std::ostringstream out;
    if (scene)
        describeTree(out, scene, 0);
    else
        out << "no scene\n";
    describeStore(out);
    return out.str();
}

uint64_t StateHash::compute(engine::Node* scene) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : describe(scene)) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string StateHash::toHex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
