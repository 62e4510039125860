// The shared frame of the bread stations.
#include "GUI/Game/Forms/BreadStationTools.h"

#include <cstdio>

#include "Framework/lCGTools.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Helper;
using engine::ui::Widget;

Widget* BreadStationTools::setupNextButton(Form* form, engine::Node* root, Widget*& panel,
                                           const std::function<void(engine::Ref*)>& onClick) {
    panel = Helper::seekWidgetByName(root, "Panel_Button");
    Widget* button = panel ? Helper::seekWidgetByName(panel, "Btn_Next") : nullptr;
    if (button) {
        form->RepeatButtonAction(button);
        button->addClickEventListener(onClick);
        lCGTools::autoLayoutNode(button, SharedTools::LAYOUT_RIGHT, SharedTools::LAYOUT_BOTTOM);
    }
    if (panel)
        panel->setVisible(false);
    return button;
}

void BreadStationTools::makeTransparent(engine::Node* node) {
    if (!node)
        return;
    node->setCascadeOpacityEnabled(false);
    node->setOpacity(0);
}

UIGuideForm* BreadStationTools::guide() {
    return dynamic_cast<UIGuideForm*>(UIManager::findForm(WINDOW_ID_GUIDE));
}

void BreadStationTools::hideGuide() {
    if (UIGuideForm* form = guide())
        form->autoHideGuide();
}

void BreadStationTools::playSound(int soundId, bool remember, bool loop) {
    SoundManage::instance()->playSound(soundId, remember, loop);
}

void BreadStationTools::stopSound() {
    SoundManage::instance()->stopSound();
}

engine::Vec2 BreadStationTools::windowCenter() {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

void BreadStationTools::goToStation(int windowId) {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene) {
        engine::log("BreadStationTools: no game scene to open window %d", windowId);
        return;
    }
    scene->showWinForm(windowId);
}

void BreadStationTools::addCenterParticle(Form* form, const char* particleFile) {
    form->addParticleOnNode(particleFile, form, windowCenter(), Z_EFFECT);
}

std::string BreadStationTools::numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void BreadStationTools::cancelHint(Form* form) {
    hideGuide();
    form->unscheduleAllCallbacks();
}
