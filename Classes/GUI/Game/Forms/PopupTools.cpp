// The pop-up helpers: layout loading, button taps and showing over the game scene.
#include "GUI/Game/Forms/PopupTools.h"

#include <utility>

#include "Framework/lCGTools.h"
#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/GameScene.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

// On success the root already belongs to the form, so the caller must not add it again. After a
// null the form has gained no child, and the caller has to stop building.
engine::Node* PopupTools::loadCentred(Form* form, const char* layoutFile, const char* formName) {
    engine::Node* root = engine::LayoutLoader::createNode(layoutFile);
    if (!root) {
        engine::log("%s: cannot load %s", formName, layoutFile);
        return nullptr;
    }
    form->addChild(root);
    lCGTools::layoutCenter(engine::ui::Helper::seekWidgetByName(root, "Img_Center"));
    return root;
}

// The listener holds plain pointers, so the form must outlive the button's touches. Moves and
// cancelled touches are ignored: a press that is cancelled has squashed and sounded but does not
// call onTapped.
void PopupTools::onTap(Form* form, Widget* button, std::function<void()> onTapped) {
    if (!button)
        return;
    button->addTouchEventListener(
        [form, button, onTapped = std::move(onTapped)](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN) {
                form->ButtonAction(button);
                SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
            } else if (type == Widget::TouchEventType::ENDED) {
                onTapped();
            }
        });
}

void PopupTools::endPress(engine::Node* button) {
    // Stops every action on the button, not just the squash. The scale is reset afterwards because
    // a squash cut off midway leaves the button at an in-between size.
    button->stopAllActions();
    button->setScale(1.0f);
}

void PopupTools::showOverGameScene(Form* form, int zOrder) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The cast also gives null when no scene is running, so that case passes both branches and the
    // form is not added.
    if (auto* scene = dynamic_cast<GameScene*>(running))
        scene->addPopLayer(form, zOrder);
    else if (running)
        running->addChild(form, zOrder);
}
