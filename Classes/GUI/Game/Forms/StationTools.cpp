// The shared frame of the stations and activities.
#include "GUI/Game/Forms/StationTools.h"

#include <cstdio>

#include "Entity/ItemList.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/FormNumbers.h"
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

// Gives the station forms static helpers that keep no state of their own: the guide, the running
// scene, the sound service and the picture table are looked up afresh when needed. Lookups that
// find nothing end in a null, an empty string or a call without effect. setupNextButton needs a
// loaded layout and leaves it to the caller to show the panel later.
Widget* StationTools::setupNextButton(Form* form, engine::Node* root, Widget*& panel,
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

void StationTools::makeTransparent(engine::Node* node) {
    if (!node)
        return;
    // Cascading would multiply the zero opacity into the children and hide them too.
    node->setCascadeOpacityEnabled(false);
    node->setOpacity(0);
}

UIGuideForm* StationTools::guide() {
    return dynamic_cast<UIGuideForm*>(UIManager::findForm(WINDOW_ID_GUIDE));
}

void StationTools::hideGuide() {
    // A form of another class under the guide's window id also gives null here, through the cast
    // in guide().
    if (UIGuideForm* form = guide())
        form->autoHideGuide();
}

void StationTools::playSound(int soundId, bool remember, bool loop) {
    SoundManage::instance()->playSound(soundId, remember, loop);
}

void StationTools::stopSound() {
    SoundManage::instance()->stopSound();
}

engine::Vec2 StationTools::windowCenter() {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

void StationTools::goToStation(int windowId) {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene) {
        engine::log("StationTools: no game scene to open window %d", windowId);
        return;
    }
    scene->showWinForm(windowId);
}

void StationTools::addCenterParticle(Form* form, const char* particleFile) {
    form->addParticleOnNode(particleFile, form, windowCenter(), FORM_Z_EFFECT);
}

std::string StationTools::numbered(const char* format, int n) {
    char name[64];
    // At most 63 characters fit beside the terminator; a longer name is cut, not written past the
    // buffer.
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void StationTools::cancelHint(Form* form) {
    hideGuide();
    form->unscheduleAllCallbacks();
}

void StationTools::addParticleAtNode(Form* form, const std::string& particleFile,
                                     engine::Node* node) {
    if (!form || !node)
        return;
    // The node may hang under some other parent, so its place goes through world coordinates into
    // the form's own.
    form->addParticleOnNode(particleFile, form,
                            form->convertToNodeSpace(lCGTools::toWorldPoint(node)), FORM_Z_EFFECT);
}

std::string StationTools::imagePath(int imageId) {
    Images* image = ItemList::getInstance()->getImageById(imageId);
    return image ? image->Path : std::string();
}

std::string StationTools::iconPath(const std::vector<int>& icons, size_t index) {
    // The index is unsigned, so a -1 passed in turns into a huge value and gives the empty string.
    return index < icons.size() ? imagePath(icons[index]) : std::string();
}
