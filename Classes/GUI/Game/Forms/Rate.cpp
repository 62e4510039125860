// The rating pop-up: its layout, the accept button that records the choice and opens
// the host's rating page, and its closing.
#include "GUI/Game/Forms/Rate.h"

#include "Framework/lCGTools.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {

constexpr int SOUND_BUTTON = 50;
constexpr float REENABLE_SECONDS = 0.5f;
constexpr float CLOSE_DELAY_SECONDS = 0.2f;
constexpr float COMMENT_DELAY_SECONDS = 0.1f;

}  // namespace

bool Rate::init() {
    if (!Form::init())
        return false;
    createUI();
    return root_ != nullptr;
}

void Rate::onEnter() {
    Form::onEnter();
}

void Rate::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_) {
        engine::log("Rate: cannot load %s", LAYOUT_FILE);
        return;
    }
    addChild(root_);
    lCGTools::layoutCenter(engine::ui::Helper::seekWidgetByName(root_, "Img_Center"));

    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    Widget* get = engine::ui::Helper::seekWidgetByName(root_, "Img_Get");
    for (Widget* button : {close, get}) {
        if (!button)
            continue;
        button->addTouchEventListener([this, button, get](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                ButtonAction(button);
                SoundManage::instance()->playSound(SOUND_BUTTON);
            } else if (type == TouchType::ENDED) {
                button->stopAllActions();
                button->setScale(1.0f);
                if (button == get)
                    accept(button);
                else
                    delayExecute(this, CLOSE_DELAY_SECONDS, [this] { closeForm(nullptr); });
            }
        });
    }
    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

void Rate::accept(Widget* button) {
    delayEnableWidget(button, REENABLE_SECONDS);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(KEY_IF_RATE, true);
    store->flush();
    delayExecute(button, COMMENT_DELAY_SECONDS, [] { KelSDK::instance()->comment(); });
    delayExecute(this, CLOSE_AFTER_ACCEPT_SECONDS, [this] { closeForm(nullptr); });
}

void Rate::closeForm(engine::Ref* sender) {
    if (closing_)
        return;
    closing_ = true;
    Form::closeForm(sender);
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
