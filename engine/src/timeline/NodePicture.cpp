// Picture changes requested by layout timelines, per node kind.
#include "timeline/NodePicture.h"

#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine {

// Tries the node kinds in turn and hands the path to the first that matches. An image view keeps
// its current resource type, since the path alone does not say whether it names a file.
bool setNodePicture(Node* node, const std::string& path) {
    if (auto* view = dynamic_cast<ui::ImageView*>(node)) {
        view->loadTexture(path, view->getTextureResType());
        return true;
    }
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(path);
        return true;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setTexture(path);
        return true;
    }
    return false;
}

}  // namespace engine
