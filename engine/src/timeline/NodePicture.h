// Changes the picture of whatever node a layout or timeline names: image views, buttons
// (their normal picture) and sprites.
#pragma once

#include <string>

namespace engine {

class Node;

// Returns false when the node has no picture to change.
bool setNodePicture(Node* node, const std::string& path);

}  // namespace engine
