// Layout codes, world-space geometry, random numbers and time of the shared tools.
#include "Framework/SharedTools.h"

#include "Framework/ScreenGlobals.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace {

// The layouts' base canvas.
constexpr float BASE_WIDTH = 960.0f;
// Editor positions are measured on this canvas, so a distance to the top or right edge is taken
// from it before it is applied to the real window.
constexpr float BASE_HEIGHT = 640.0f;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

void SharedTools::layoutScale(engine::Node* node) {
    layoutScaleX(node);
    layoutScaleY(node);
}

void SharedTools::layoutScaleX(engine::Node* node) {
    if (node != nullptr) {
        // Multiplying keeps the scale set in the editor, but a second call applies the factor
        // again. Before launch sets GAME_SCALE_X it is 0 and would flatten the node.
        node->setScaleX(node->getScaleX() * GAME_SCALE_X);
    }
}

void SharedTools::layoutScaleY(engine::Node* node) {
    if (node != nullptr) {
        node->setScaleY(node->getScaleY() * GAME_SCALE_Y);
    }
}

void SharedTools::layoutTop(engine::Node* node) {
    if (node != nullptr) {
        // A node at y = 600 sits 40 below the canvas top, so in a window 720 high it moves to 680.
        // Run this once per node: a second call would start from 680 and give 760.
        node->setPositionY(windowSize().height - (BASE_HEIGHT - node->getPositionY()));
    }
}

void SharedTools::layoutRight(engine::Node* node) {
    if (node != nullptr) {
        node->setPositionX(windowSize().width - (BASE_WIDTH - node->getPositionX()));
    }
}

void SharedTools::layoutCenter(engine::Node* node) {
    if (node != nullptr) {
        engine::Size size = windowSize();
        node->setPosition(size.width / 2, size.height / 2);
    }
}

// The codes act one after another on the same node, so a later one sees the position or scale left
// by an earlier one.
void SharedTools::applyLayoutCodes(engine::Node* node, std::initializer_list<int> codes) {
    for (int code : codes) {
        if (code <= 0) {
            return;
        }
        applyLayoutCode(node, code);
    }
}

void SharedTools::applyLayoutCode(engine::Node* node, int code) {
    if (node == nullptr) {
        return;
    }
    engine::Size size = windowSize();
    switch (code) {
        case LAYOUT_TOP:
            layoutTop(node);
            break;
        case LAYOUT_BOTTOM:
            // Editor coordinates already count from the bottom and left edges, so these two codes
            // leave the node where it is.
            layoutBottom(node);
            break;
        case LAYOUT_LEFT:
            layoutLeft(node);
            break;
        case LAYOUT_RIGHT:
            layoutRight(node);
            break;
        case LAYOUT_CENTER:
            layoutCenter(node);
            break;
        case LAYOUT_CENTER_X:
            node->setPositionX(size.width / 2);
            break;
        case LAYOUT_CENTER_Y:
            node->setPositionY(size.height / 2);
            break;
        case LAYOUT_CENTER_X_TOP:
            // Only x is centred here; layoutTop then works on the untouched editor y.
            node->setPositionX(size.width / 2);
            layoutTop(node);
            break;
        case LAYOUT_CENTER_X_BOTTOM:
            node->setPositionX(size.width / 2);
            layoutBottom(node);
            break;
        case LAYOUT_CENTER_Y_LEFT:
            node->setPositionY(size.height / 2);
            layoutLeft(node);
            break;
        case LAYOUT_CENTER_Y_RIGHT:
            node->setPositionY(size.height / 2);
            layoutRight(node);
            break;
        case LAYOUT_SCALE:
            layoutScale(node);
            break;
        case LAYOUT_SCALE_X:
            layoutScaleX(node);
            break;
        case LAYOUT_SCALE_Y:
            layoutScaleY(node);
            break;
        case LAYOUT_SCALE_POSITION:
            // Scales the distance from the parent's origin: with factors 1.2 and 1, (100, 50)
            // becomes (120, 50).
            node->setPosition(node->getPositionX() * GAME_SCALE_X,
                              node->getPositionY() * GAME_SCALE_Y);
            break;
        case LAYOUT_SCALE_CONTENT_SIZE: {
            const engine::Size& content = node->getContentSize();
            node->setContentSize(
                engine::Size(content.width * GAME_SCALE_X, content.height * GAME_SCALE_Y));
            break;
        }
        default:
            // Codes above 16 are skipped.
            break;
    }
}

engine::Vec2 SharedTools::toWorldPoint(engine::Node* node) {
    if (node == nullptr) {
        return engine::Vec2::ZERO;
    }
    engine::Node* parent = node->getParent();
    // A position is given in the parent's space, so the parent has to convert it, not the node
    // itself. Without a parent it is returned as it stands.
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

engine::Rect SharedTools::toWorldRect(engine::Node* node) {
    if (node == nullptr) {
        return engine::Rect::ZERO;
    }
    engine::Rect box = node->getBoundingBox();
    engine::Node* parent = node->getParent();
    if (parent != nullptr) {
        // The bounding box is in the parent's space too; only its corner is converted.
        box.origin = parent->convertToWorldSpace(box.origin);
    }
    return box;
}

int SharedTools::random(int a, int n) {
    // Also keeps the modulo below from dividing by zero.
    if (n <= 0) {
        return a;
    }
    // With a = 5 and n = 3, a shared value of 10 leaves remainder 1 and gives 6.
    return a + static_cast<int>(engine::Random::nextInt() % n);
}

int64_t SharedTools::currentMachineTime() {
    return static_cast<int64_t>(engine::Clock::wallSeconds());
}
