// Building of the path list from the path layout and the path table.
#include "Entity/PathList.h"

#include <algorithm>
#include <cstdio>

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Node.h"

// Fills a pack box from one record; IsLock stays the table's integer, while unreadable fields
// become zero or empty.
PathList* PathList::getInstance() {
    static PathList* list = new PathList();
    return list;
}

PathList::PathList() {
    RecordTable::readAll(ConfigDataCenter::PATH_PATH, ConfigDataCenter::instance()->path(),
                         points_);
    engine::Node* panel = nullptr;
    // Without a layout the panel stays null, which readAnchors turns into an empty map.
    if (engine::Node* layout = engine::LayoutLoader::createNode(PATH_LAYOUT)) {
        panel = layout->findNodeByName(PATH_PANEL);
        if (panel == nullptr) {
            engine::log("PathList: %s has no %s; every path point stands at (0, 0)", PATH_LAYOUT,
                        PATH_PANEL);
        }
    }
    // Needs the points already loaded, since it walks them to set their positions.
    placeOnAnchors(readAnchors(panel));
}

std::map<std::string, engine::Vec2> PathList::readAnchors(engine::Node* panel) {
    std::map<std::string, engine::Vec2> anchors;
    if (panel == nullptr) {
        return anchors;
    }
    for (int i = 0; i < ANCHOR_COUNT; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Dot_%d", i);
        // A missing anchor is left out of the map without a log line; points naming it fall back
        // to zero.
        if (engine::Node* dot = panel->findNodeByName(name)) {
            anchors[name] = dot->getPosition();
        }
    }
    return anchors;
}

void PathList::placeOnAnchors(const std::map<std::string, engine::Vec2>& anchors) {
    for (const auto& point : points_) {
        auto found = anchors.find(point->Dot);
        point->Position = found != anchors.end() ? found->second : engine::Vec2::ZERO;
    }
}

std::vector<Path*> PathList::getPathListByID(int pathId) const {
    std::vector<Path*> points = RecordTable::filter(
        points_, [pathId](const Path& point) { return point.PathID == pathId; });
    // Sorts only the returned pointers, so points_ keeps table order; points with equal Index come
    // out in no guaranteed order.
    std::sort(points.begin(), points.end(),
              [](const Path* a, const Path* b) { return a->Index < b->Index; });
    return points;
}

std::vector<Path*> PathList::getAllPoints() const {
    return RecordTable::pointers(points_);
}
