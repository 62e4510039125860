// The reward pop-up: builds the dimmed panel with its light, bursts, picture and number,
// and closes once on a tap or the back key.
#include "GUI/Game/Forms/BuySuccessForm.h"

#include <cstdio>

#include "GUI/Game/Forms/GameScene.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

constexpr uint8_t BUY_SUCCESS_DIM_OPACITY = 150;

}  // namespace

BuySuccessForm* BuySuccessForm::create(const std::string& picturePath, int textureResType,
                                       float scale, Callback callback, int number) {
    auto* form =
        new BuySuccessForm(picturePath, textureResType, scale, std::move(callback), number);
    if (!form->init()) {
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

BuySuccessForm::BuySuccessForm(const std::string& picturePath, int textureResType, float scale,
                               Callback callback, int number)
    : Form(WINDOW_ID_BUY_SUCCESS),
      picturePath_(picturePath),
      textureResType_(textureResType),
      scale_(scale),
      callback_(std::move(callback)),
      number_(number) {}

bool BuySuccessForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BuySuccessForm::createUI() {
    const engine::Size& window = getScreenSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);

    Layout* panel = Layout::create();
    panel->setName(PANEL_NAME);
    panel->setContentSize(window);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(engine::Color3B(0, 0, 0));
    panel->setBackGroundColorOpacity(BUY_SUCCESS_DIM_OPACITY);
    panel->setTouchEnabled(true);
    panel->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED)
            close();
    });
    addChild(panel);

    ImageView* light = ImageView::create(LIGHT_PICTURE);
    light->setName(LIGHT_NAME);
    light->setPosition(centre);
    light->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(LIGHT_TURN_SECONDS, 360.0f)));
    panel->addChild(light, 0);

    addParticleOnWidget(PARTICLE_UNLOCK, panel);
    addParticleOnWidget(PARTICLE_STARS, panel);

    ImageView* picture =
        ImageView::create(picturePath_, textureResType_ == 0 ? ImageView::TextureResType::LOCAL
                                                             : ImageView::TextureResType::PLIST);
    picture->setName(PICTURE_NAME);
    picture->setPosition(centre);
    picture->setScale(scale_);
    panel->addChild(picture, 1);

    if (number_ > 0) {
        char text[24];
        std::snprintf(text, sizeof text, "+%d", number_);
        engine::Label* label = engine::Label::createWithTTF(text, NUMBER_FONT, NUMBER_FONT_SIZE);
        label->setName(NUMBER_NAME);
        label->setPosition(engine::Vec2(centre.x, centre.y - picture->getContentSize().height / 2));
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        label->setTextColor(engine::Color4B(255, 255, 0, 255));
        addChild(label, 99);
        label->runAction(engine::Sequence::create(
            {engine::MoveBy::create(NUMBER_RISE_SECONDS, engine::Vec2(0, NUMBER_RISE_POINTS)),
             engine::RemoveSelf::create()}));
    }

    SoundManage::instance()->playSound(SOUND_REWARD, false, false);
}

void BuySuccessForm::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* game = dynamic_cast<GameScene*>(running)) {
        game->addPopLayer(this, Z_POPUP);
    } else if (running) {
        running->addChild(this, Z_POPUP);
    }
}

void BuySuccessForm::closeForm(engine::Ref*) {
    close();
}

void BuySuccessForm::close() {
    // A tap and the back key in the same frame, or a second tap, must not pay twice.
    if (closed_)
        return;
    closed_ = true;
    // Kept alive while the callback and the removal run.
    engine::RefPtr<BuySuccessForm> self(this);
    if (callback_)
        callback_(this);
    removeFromParent();
}
