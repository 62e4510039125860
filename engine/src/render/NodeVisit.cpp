// The drawing walk of the scene graph: a node's children below it, its own picture, then
// the children above. It lives with the renderer, which the scene graph does not include.
#include "engine/Node.h"

#include <vector>

#include "engine/Renderer.h"

namespace engine {

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible_)
        return;
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    if (children_.empty()) {
        renderer.drawOwnContent(*this, transform);
        return;
    }
    // Copy: drawing code may add or remove children.
    std::vector<Node*> ordered = getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < ordered.size() && ordered[i]->localZOrder_ < 0; ++i) {
        ordered[i]->visit(renderer, transform);
    }
    renderer.drawOwnContent(*this, transform);
    for (; i < ordered.size(); ++i)
        ordered[i]->visit(renderer, transform);
}

}  // namespace engine
