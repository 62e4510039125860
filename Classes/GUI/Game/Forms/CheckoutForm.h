// The till, last station of an order: the customer pays, the player sorts the bills and
// coins into the drawer, the till closes and pays the price into the coins, prints a
// ticket; ticket and tray go to the customer, and the praise board leads back to the hall.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
class SkeletonAnimation;
namespace ui {
class ImageView;
}
}  // namespace engine

class RoleArmature;

class CheckoutForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Checkout.csb";
    static constexpr const char* TILL_SKELETON = "skeleton/checkout/shouyinji.json";
    static constexpr const char* TILL_ATLAS = "skeleton/checkout/shouyinji.atlas";
    static constexpr const char* PARTICLE_STAR = "animation/effect_wancheng_star.plist";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr const char* NOTIFY_FINISH_JOB = "ENotify_FinishJob";
    static constexpr const char* SCHEDULE_HINT = "CheckoutForm.hint";
    // Bills and coins in each group; slots per compartment.
    static constexpr int PIECES_PER_GROUP = 4;
    static constexpr int SLOTS_PER_BOX = 3;
    static constexpr int ACTION_WAIT = 5;
    static constexpr int ACTION_PAY = 6;
    static constexpr int TAG_TRAY_READY = 1;
    static constexpr float SNACK_BONUS = 1.5f;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float CONTAINER_SHIFT_POINTS = 300.0f;
    static constexpr float BURGER_SCALE = 0.8f;

    static CheckoutForm* create();
    static engine::Scene* scene();
    CheckoutForm();
    ~CheckoutForm() override;

    bool init() override;
    void onEnter() override;
    void createUI();
    // Shows the price on the till.
    void refresh(engine::Ref* sender) override;
    // The burger model's Output, times 1.5 when the chosen snack is the one ordered.
    void countPrice();
    float getPrice() const { return price_; }

    void playEnterCashModeAnimation();
    void onTouchCoinCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchTicketCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    static bool checkCollisionTarget(engine::Node* a, engine::Node* b);
    bool checkFinishScanGoods() const { return true; }
    // Every money piece is put away.
    bool checkFinishCheckout() const;
    void playCloseCheckoutAnimation();
    void showSendCakeToCustomer();
    void showResultLayer();

    void showGuide();
    void cancelGuide();
    void onScheduleGuide(float dt);

    // Bills 1..4, then coins 1..4; a piece's tag is its compartment (0..3).
    const std::vector<engine::ui::ImageView*>& getMoneyList() const { return moneyList_; }
    RoleArmature* getCustomer() const { return customer_; }
    engine::SkeletonAnimation* getTill() const { return till_; }
    bool isMoneyPhase() const { return moneyPhase_; }
    bool isTillClosed() const { return tillClosed_; }
    bool isTicketHanded() const { return ticketHanded_; }
    // True when the station could not be built (no job in progress) and went back.
    bool isWithoutJob() const { return withoutJob_; }

  private:
    // The tray's touch listener; it reacts while the tray's tag is 1.
    void onTouchTrayCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setUpPiece(engine::ui::ImageView* piece, int tag, const char* picture, float delaySeconds,
                    float growSeconds);
    // Flies the piece into the first free slot of its compartment.
    void putAway(engine::ui::ImageView* piece, engine::ui::Widget* box);
    void onPiecePutAway(engine::ui::ImageView* piece);
    // Follows the touch in the node's parent space.
    static void followTouch(engine::Node* node, const engine::Vec2& worldPoint);
    engine::ui::Widget* boxOf(int tag) const;
    void playRoleAction(int actionId, bool loop);

    engine::Node* root_ = nullptr;
    RoleArmature* customer_ = nullptr;
    engine::SkeletonAnimation* till_ = nullptr;
    engine::ui::Widget* panelHero_ = nullptr;
    engine::ui::Widget* heroTarget_ = nullptr;
    engine::ui::Widget* heroTarget2_ = nullptr;
    engine::ui::Widget* panelBox_ = nullptr;
    engine::ui::Widget* panelPaper_ = nullptr;
    engine::ui::Widget* panelCoin_ = nullptr;
    engine::ui::Widget* checker_ = nullptr;
    engine::ui::Widget* priceLabel_ = nullptr;
    engine::ui::Widget* ticket_ = nullptr;
    engine::ui::Widget* dish_ = nullptr;
    std::vector<engine::ui::ImageView*> moneyList_;
    float price_ = 0;
    bool moneyPhase_ = false;
    // The till closes, and pays, once.
    bool tillClosed_ = false;
    bool ticketHanded_ = false;
    bool withoutJob_ = false;
};
