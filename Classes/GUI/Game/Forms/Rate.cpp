// The rating pop-up: its layout, the accept button that records the choice and opens
// the host's rating page, and its closing.
#include "GUI/Game/Forms/Rate.h"

#include "GUI/Game/Forms/PopupTools.h"
#include "Services/KelSDK.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

constexpr float REENABLE_SECONDS = 0.5f;
constexpr float CLOSE_DELAY_SECONDS = 0.2f;
constexpr float COMMENT_DELAY_SECONDS = 0.1f;

}  // namespace

bool Rate::init() {
    if (!Form::init())
        return false;
    createUI();
    // A missing layout makes init fail, so a successful init means root_ is set.
    return root_ != nullptr;
}

void Rate::createUI() {
    root_ = PopupTools::loadCentred(this, LAYOUT_FILE, "Rate");
    if (!root_)
        return;
    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    PopupTools::onTap(this, close, [this, close] {
        // The press effect is ended first, and the closing follows 0.2 s later.
        PopupTools::endPress(close);
        delayExecute(this, CLOSE_DELAY_SECONDS, [this] { closeForm(nullptr); });
    });
    Widget* get = engine::ui::Helper::seekWidgetByName(root_, "Img_Get");
    PopupTools::onTap(this, get, [this, get] {
        PopupTools::endPress(get);
        accept(get);
    });
    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

// The accept tap runs on a short timeline: the flag is stored at once, the host's comment call
// follows at 0.1 s and the form closes at 2 s.
void Rate::accept(Widget* button) {
    delayEnableWidget(button, REENABLE_SECONDS);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(KEY_IF_RATE, true);
    // Flushed before the host is called, so the choice is already written out when the player is
    // taken elsewhere.
    store->flush();
    delayExecute(button, COMMENT_DELAY_SECONDS, [] { KelSDK::instance()->comment(); });
    delayExecute(this, CLOSE_AFTER_ACCEPT_SECONDS, [this] { closeForm(nullptr); });
}

void Rate::closeForm(engine::Ref* sender) {
    // The close button can be tapped during the 2 s wait after accepting, which leads to two
    // calls. The flag lets only the first one run the closing steps.
    if (closing_)
        return;
    closing_ = true;
    Form::closeForm(sender);
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
