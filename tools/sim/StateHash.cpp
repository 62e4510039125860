// The state fingerprint. The store is read straight from its database file so that every
// key counts, including those no code asks for at the end.
#include "StateHash.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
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

void describeStore(std::ostream& out) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->flush();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store->getPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        out << "store unreadable\n";
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM user_default ORDER BY key", -1,
                           &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* value = sqlite3_column_text(query, column);
                return value ? reinterpret_cast<const char*>(value) : "";
            };
            out << "store " << text(0) << " " << sqlite3_column_int(query, 1) << " " << text(2)
                << "\n";
        }
    } else {
        out << "store without table\n";
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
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
