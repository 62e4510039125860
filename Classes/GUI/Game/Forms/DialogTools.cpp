// Helpers of the two dialog forms.
#include "GUI/Game/Forms/DialogTools.h"

#include "Entity/MessageList.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/FormNumbers.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

std::string DialogTools::messageText(int messageId) {
    Message* message = MessageList::getInstance()->getMessageByID(messageId);
    return message ? message->Name : std::string();
}

// A null root gives null without a search, so a lookup can be chained onto a layout that failed to
// load.
Widget* DialogTools::seek(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}
void DialogTools::setVisible(engine::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

// The handler is captured by value, so the caller's function object may go away before the touch
// comes. Began, moved and cancelled touches are ignored, and a null widget is skipped.
void DialogTools::onTouchEnded(Widget* widget, const std::function<void(engine::Ref*)>& handler) {
    if (!widget)
        return;
    widget->addTouchEventListener([handler](engine::Ref* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED)
            handler(sender);
    });
}

void DialogTools::playSound(int soundId) {
    SoundManage::instance()->playSound(soundId);
}

// On failure the form has not been added anywhere and remains the caller's concern. On success it
// joins the scene's children at FORM_Z_POPUP. dialogName serves only the log line.
bool DialogTools::showOnRunningScene(Form* form, const char* dialogName) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("%s::show: no running scene", dialogName);
        return false;
    }
    scene->addChild(form, FORM_Z_POPUP);
    return true;
}
