// The dressing room: the avatar in the middle, five category buttons opening a board of
// six items, a dice for a random outfit, a camera for a photo and the way home.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "Services/SoundManage.h"
#include "engine/ui/Widget.h"

class AvatarRender;

namespace engine {
class Scene;
}

class ActorAvatarForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Avatar.csb";
    static constexpr int CATEGORY_COUNT = 5;
    static constexpr int BOARD_ITEM_COUNT = 6;
    static constexpr int SOUND_OPEN = 1021;
    static constexpr int SOUND_BUTTON = SoundManage::SOUND_BUTTON;
    static constexpr int SOUND_PUT_ON = 152;
    static constexpr int SOUND_CLOTH_1 = 1022;
    static constexpr int SOUND_CLOTH_2 = 1023;
    static constexpr int SOUND_CLOTH_3 = 1024;
    static constexpr int Z_AVATAR = 10;
    static constexpr float BOARD_ITEM_SCALE = 0.8f;
    static constexpr float CONTENT_SHIFT_POINTS = -100.0f;
    static constexpr float CONTENT_MOVE_SECONDS = 0.5f;
    static constexpr float GUIDE_DELAY_SECONDS = 0.5f;
    static constexpr float BUTTON_ENABLE_SECONDS = 0.5f;
    static constexpr float CAPTURE_DELAY_SECONDS = 0.5f;
    static constexpr float CAPTURE_RESTORE_SECONDS = 1.0f;
    static constexpr float HOME_DELAY_SECONDS = 0.5f;

    static ActorAvatarForm* create() { return engine::createAutoreleased<ActorAvatarForm>(); }
    static engine::Scene* scene();
    ActorAvatarForm();
    ~ActorAvatarForm() override;

    bool init() override;
    void createUI();
    // Every item of the current category counts as unlocked.
    void refresh(engine::Ref* sender) override;
    void openItemBoard();
    void hideItemBoard();
    // The home, camera and dice buttons and the control panel.
    void setButtonVisible(bool visible);
    // A tap hint on one of the five category buttons, chosen at random.
    void randomClickGuide();
    // The AvatarIDs of the category that are not locked, or locked but permitted.
    std::vector<int> getUnlockItemsByClass(int category) const;
    void playChangeClothSoundEffect();

    void onTouchToolsCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchItemsCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchRandomCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchCaptureCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchGoHomeCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchCloseCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int getCurrentCategory() const { return currentCategory_; }
    bool isBoardOpen() const { return boardOpen_; }
    AvatarRender* getAvatarRender() const { return avatar_; }

  private:
    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelContent_ = nullptr;
    engine::ui::Widget* panelTools_ = nullptr;
    engine::ui::Widget* toolsBg_ = nullptr;
    engine::ui::Widget* itemBg_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* btnCapture_ = nullptr;
    engine::ui::Widget* btnRandom_ = nullptr;
    std::vector<engine::ui::Widget*> categoryButtons_;
    std::vector<engine::ui::Widget*> boardItems_;
    AvatarRender* avatar_ = nullptr;
    int currentCategory_ = 0;
    bool boardOpen_ = false;
};
