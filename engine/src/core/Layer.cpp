// The full-window layer and its keyboard switch.
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"

namespace engine {

// Stretches a node over the window and turns keyboard events into calls of its onKeyPressed() and
// onKeyReleased(). While the keyboard is on, keyboardListener_ carries a reference of the layer's
// own, given back when the keyboard is switched off or the layer is destroyed.
Layer::~Layer() {
    if (keyboardListener_)
        keyboardListener_->release();
}

bool Layer::init() {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    // The anchor does not shift the layer here, but it stays the pivot: scaling or rotating turns
    // about the centre.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled())
        return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(keyboardListener_);
        keyboardListener_->release();
        keyboardListener_ = nullptr;
        return;
    }
    keyboardListener_ = EventListenerKeyboard::create();
    keyboardListener_->retain();
    keyboardListener_->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* event) {
        onKeyPressed(code, event);
    };
    keyboardListener_->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) {
        onKeyReleased(code, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

}  // namespace engine
