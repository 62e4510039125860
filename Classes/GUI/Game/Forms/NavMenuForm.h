// The navigation menu overlay of the game scene: coin board and calendar, the hall's
// fold-out buttons or a station's back button, the gift corner, the video and rate badges,
// and the one place that decides where going back leads.
#pragma once

#include <string>

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "engine/Ref.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class GameScene;

class NavMenuForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_NavMenu.csb";
    static constexpr const char* COIN_ICON = "imgs/common/ui_coin_icon.png";
    static constexpr const char* REWARD_PICTURE = "imgs/common/ui_reward_0.png";
    static constexpr const char* GIFT_SKELETON = "skeleton/ui/ui.json";
    static constexpr const char* GIFT_ATLAS = "skeleton/ui/ui.atlas";
    static constexpr const char* GIFT_APPEAR_ANIMATION = "liwuhe_chuxian";
    static constexpr const char* GIFT_STAND_ANIMATION = "liwuhe_stand";
    static constexpr const char* GIFT_READY_EVENT = "event";
    static constexpr const char* KEY_RATE_CLOSE = "rateclose";
    static constexpr const char* KEY_IF_RATE = "ifrate";

    static constexpr int GIFT_VIDEO_COINS = 20;
    static constexpr int RATE_COINS = 50;
    static constexpr int MESSAGE_LEAVE_HALL = 10;
    static constexpr int MESSAGE_STEP_BACK = 13;
    static constexpr int MESSAGE_ABANDON_JOB = 1;
    static constexpr int SOUND_COIN_LANDS = 503;
    static constexpr int MUSIC_CORNER_RETURN = 3;
    // The gift corner's check runs every 2 s and changes the corner at most every 40 s.
    static constexpr float CHECK_INTERVAL_SECONDS = 2.0f;
    static constexpr int AD_SWITCH_SECONDS = 39;
    static constexpr int TAG_GIFT_ANIMATION = 100;
    static constexpr int AD_KIND_NONE = 0;
    static constexpr int AD_KIND_GIFT_BOX = 1;
    // Distance between the fold-out buttons.
    static constexpr float MENU_STEP_POINTS = 110.0f;
    static constexpr float MENU_ANIMATION_SECONDS = 1.0f;
    // Tag of the video badges' step aside (their own check and breathing run beside it).
    static constexpr int TAG_BADGE_STEP = 200;

    static NavMenuForm* create() { return engine::createAutoreleased<NavMenuForm>(); }
    NavMenuForm();
    ~NavMenuForm() override;
    bool init() override;
    void onEnter() override;

    // Redraws the coin board and the day (1..99); hides the house advert.
    void refresh(engine::Ref* sender) override;

    // --- Modes the game scene sets per stage form ----------------------------------------
    void showHallMenu();
    void showGameMenu();
    void showNoneMenu();
    void showCoinBoard();
    void hideCoinBoard();
    // Place 0 (the stations pass false) keeps the corner at its layout spot, 1 (the hall
    // passes true) moves it to the second place; either way the corner's check starts over.
    void showAdPanelWith(int place);
    void hideAdPanel();

    // Flies `count` coins from `position` (this form's space) into the coin board.
    void playAddCoinAnimation(const engine::Vec2& position, int count);

    // --- Fold-out cluster ------------------------------------------------------------------
    void showMenu();
    void hideMenu();
    void restoreDefualtStatus();
    void menuItemMoveTo(engine::Node* node, const engine::Vec2& target, bool startOpaque,
                        bool fadeIn, bool elasticOut);

    // --- Gift corner and video badge -------------------------------------------------------
    void playAdRewardCheck();
    void playVideoAvailableCheck();
    void playVideoRewardAnimation();

    // --- Going back --------------------------------------------------------------------------
    void goBackFrom(engine::Ref* sender);
    void onGameLastStepCallback(AlertDialogButtonEnum button);
    void onGameExitAlertCallback(AlertDialogButtonEnum button);
    void onGameExitHallCallback(AlertDialogButtonEnum button);
    // The station before `windowId` in the order chain, or -1 when there is none.
    static int previousWindow(int windowId);

    // --- Openers and rewards -----------------------------------------------------------------
    void showShopForm(engine::Ref* sender);
    void showCaptureForm(engine::Ref* sender);
    void rewardvideo(engine::Ref* sender);
    void rewardrate(engine::Ref* sender);

    // Folds the hall menu in on any touch; never claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // The rate badge is due: the host offers rating, and the player neither closed the
    // badge in this run nor went to rate.
    static bool isRateBadgeDue();

    bool isMenuExpanded() const { return isMenuExpanded_ != 0; }
    bool isMenuAnimating() const { return isMenuAnimating_; }
    int getAdKind() const { return adKind_; }
    engine::Node* getRoot() const { return root_; }

  private:
    void createUI();
    // Finds a widget of the layout (reported as missing content when absent).
    engine::ui::Widget* seek(engine::Node* in, const std::string& name);
    // Aligns to the top and records the position as the node's home.
    void recordPosition(engine::Node* node);
    // The usual button: squash and tap sound on began, `action` 0.5 s after ended.
    void wireButton(engine::ui::Widget* widget, const std::function<void()>& action);
    // A gift-corner image: `action` 0.2 s after ended, the image untouchable for 0.5 s;
    // `atTap`, if any, at once on ended (to get ready what the action opens).
    void wireCornerImage(engine::ui::Widget* widget, bool feedback,
                         const std::function<void()>& action,
                         const std::function<void()>& atTap = nullptr);
    void wireOpenClose(engine::ui::Widget* widget, bool open);
    void wireSoundButton(engine::ui::Widget* widget, bool turnOn);
    void wireCoinBoard();
    void wireRateBadge();
    void tapFeedback(engine::Node* node);
    void openShop();
    void openVideoReward(bool fromCorner);
    void checkAdCorner();
    void showGiftBox();
    static int nextAdKind();
    void applyRateRule();
    void showSoundButtons();
    // Moves the video badges into the corner of the unfolded cluster (aside) or back to
    // their spot by the left edge, over `seconds` (0: at once).
    void stepVideoBadges(bool aside, float seconds);
    // Where the video badges stand while the cluster is folded out.
    engine::Vec2 videoBadgeOffset() const;
    // The game scene this menu belongs to (its parent), or null.
    GameScene* gameScene() const;
    int currentWindow() const;
    void grantCoins(int coins);

    engine::Node* root_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    int isMenuExpanded_ = 0;
    bool isMenuAnimating_ = false;
    int64_t lastAdSwitch_ = 0;
    int adKind_ = AD_KIND_NONE;

    engine::ui::Widget* panelGameMenu_ = nullptr;
    engine::ui::Widget* panelHallMenu_ = nullptr;
    engine::ui::Widget* btnOpen_ = nullptr;
    engine::ui::Widget* btnClose_ = nullptr;
    engine::ui::Widget* btnBack_ = nullptr;
    engine::ui::Widget* btnMore_ = nullptr;
    engine::ui::Widget* btnHome_ = nullptr;
    engine::ui::Widget* btnCapture_ = nullptr;
    engine::ui::Widget* btnShop_ = nullptr;
    engine::ui::Widget* btnSoundOn_ = nullptr;
    engine::ui::Widget* btnSoundOff_ = nullptr;
    engine::ui::Widget* imgCoinBg_ = nullptr;
    engine::ui::Widget* labelCoin_ = nullptr;
    engine::ui::Widget* imgCalendar_ = nullptr;
    engine::ui::Widget* labelDay_ = nullptr;
    engine::ui::Widget* imgMoreGame_ = nullptr;
    engine::ui::Widget* panelAdLayout_ = nullptr;
    engine::ui::Widget* panelAdBlock_ = nullptr;
    engine::ui::Widget* imgMiniGame_ = nullptr;
    engine::ui::Widget* imgCornerMoreGame_ = nullptr;
    engine::ui::Widget* imgGiftbox_ = nullptr;
    engine::ui::Widget* imgAdPos2_ = nullptr;
    engine::ui::Widget* imgVideoAd_ = nullptr;
    engine::ui::Widget* imgVideoReward_ = nullptr;
    engine::Vec2 videoAdHome_;
    engine::Vec2 videoRewardHome_;
    engine::ui::Widget* imgRate_ = nullptr;
    engine::ui::Widget* imgRateClose_ = nullptr;
};
