// The engine demo layer: a few of every drawable kind, a spinning picture, and a marker
// that follows the mouse.
#include "DemoLayer.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

// The callback is stored only once a layer exists; a null layer is passed on to the caller.
DemoLayer* DemoLayer::create(std::function<void()> onBack) {
    DemoLayer* layer = createAutoreleased<DemoLayer>();
    if (layer)
        layer->onBack = std::move(onBack);
    return layer;
}

// Positions come from the window size read once here, so a later change of size does not move the
// children.
bool DemoLayer::init() {
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(120, 230, 240, 255), win.width, win.height), -1);

    Label* title = Label::createWithTTF("Burger Day: engine demo", "fonts/Title.ttf", 40);
    title->setTextColor(Color4B(60, 40, 30, 255));
    title->enableShadow(Color4B(255, 255, 255, 160), Size(2, -2));
    title->setPosition(win.width / 2, win.height - 50);
    addChild(title);

    // Pictures of the content pack; the ones not there yet show their labelled boxes.
    const char* pictures[] = {"imgs/burger.png", "imgs/fries.png", "imgs/drink.png"};
    // The centres fall at a quarter, a half and three quarters of the width: 200, 400 and 600 in a
    // window 800 wide.
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprite::create(pictures[i], Size(140, 140));
        sprite->setPosition(win.width * (0.25f + 0.25f * i), win.height * 0.55f);
        addChild(sprite);
        if (i == 0)
            spinner_ = sprite;
    }
    // Scaling by dt makes the turn 90 degrees a second at any frame rate, 1.5 degrees for a frame
    // of 1/60 s. The loop above must have set spinner_ first.
    spinner_->schedule(
        [this](float dt) { spinner_->setRotation(spinner_->getRotation() + 90 * dt); }, 0, "spin");

    // One node holds all the plates, drawn in the layer's coordinates because the node itself is
    // never moved. Each line lies 60 below its circle's centre, 10 clear of the edge.
    DrawNode* plates = DrawNode::create();
    for (int i = 0; i < 3; ++i) {
        plates->drawSolidCircle(Vec2(win.width * (0.25f + 0.25f * i), win.height * 0.3f), 50, 0, 48,
                                Color4B(255, 255, 255, 230));
        plates->drawSegment(Vec2(win.width * (0.25f + 0.25f * i) - 40, win.height * 0.3f - 60),
                            Vec2(win.width * (0.25f + 0.25f * i) + 40, win.height * 0.3f - 60), 3,
                            Color4B(90, 60, 40, 255));
    }
    addChild(plates);

    marker_ = DrawNode::create();
    // The dot is drawn around the node's own origin, so moving the node puts its centre on the
    // touch without drawing again.
    marker_->drawDot(Vec2::ZERO, 14, Color4B(230, 60, 50, 200));
    marker_->setVisible(false);
    addChild(marker_, 10);

    status_ = Label::createWithTTF("Click anywhere; Escape quits", "", 22);
    status_->setTextColor(Color4B(30, 30, 30, 255));
    status_->setPosition(win.width / 2, 30);
    addChild(status_);

    auto* touches = EventListenerTouchOneByOne::create();
    // Shared by the began and moved handlers, each with its own copy. It uses marker_ and status_
    // through the layer, so both must exist before a touch arrives.
    auto follow = [this](Touch* touch) {
        marker_->setVisible(true);
        marker_->setPosition(touch->getLocation());
        char text[64];
        std::snprintf(text, sizeof text, "Touch at %.0f, %.0f", touch->getLocation().x,
                      touch->getLocation().y);
        status_->setString(text);
    };
    touches->onTouchBegan = [follow](Touch* touch, Event*) {
        follow(touch);
        // Claims the touch, so that its moves and its end come to this listener too.
        return true;
    };
    touches->onTouchMoved = [follow](Touch* touch, Event*) { follow(touch); };
    touches->onTouchEnded = [this](Touch*, Event*) { marker_->setVisible(false); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                          this);
    setKeyboardEnabled(true);
    return true;
}

void DemoLayer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event) {
    // The callback may be empty, and calling an empty std::function would throw.
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK && onBack)
        onBack();
}
