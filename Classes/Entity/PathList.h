// The customers' walking paths: the points of config/Path.json placed on the anchor nodes
// "Dot_0" .. "Dot_30" that designers position in the path layout.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Entity/Path.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class PathList : public engine::Ref {
  public:
    static constexpr const char* PATH_LAYOUT = "ui/UI_Hall_Path.csb";
    static constexpr const char* PATH_PANEL = "Panel_Path";
    static constexpr int ANCHOR_COUNT = 31;

    // Built from the path layout and the table on the first call; lives for the process.
    static PathList* getInstance();

    // The points of that path sorted by Index, ascending.
    std::vector<Path*> getPathListByID(int pathId) const;
    std::vector<Path*> getAllPoints() const;

    // The positions (in their parents' space) of the descendants "Dot_0" .. "Dot_30" of
    // the panel, by name.
    static std::map<std::string, engine::Vec2> readAnchors(engine::Node* panel);
    // Places every point on the anchor its Dot names, (0, 0) when there is none.
    void placeOnAnchors(const std::map<std::string, engine::Vec2>& anchors);

  private:
    PathList();
    std::vector<std::unique_ptr<Path>> points_;
};
