// The shop pop-up: two free ways to earn coins, the mini-game and a daily number of
// free-coin claims, each claim tied to the host bridge's two-minute online-reward countdown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GUI/Form/Form.h"

class ShopForm : public Form {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_Shop.csb";
    static constexpr const char* KEY_CLAIMS_LEFT = "shop_jili_count";
    static constexpr const char* KEY_PERIOD_START = "Enum_SaveID_RewardDateTime";
    static constexpr int CLAIMS_PER_PERIOD = 10;
    // A new period begins once a full day has passed since the stored start.
    static constexpr int64_t PERIOD_LAST_SECOND = 86399;
    static constexpr float COUNTDOWN_POLL_SECONDS = 0.1f;
    static constexpr int MUSIC_RETURN = 3;

    // A new, initialised shop (autoreleased), or null.
    static ShopForm* createInst();
    ShopForm();
    ~ShopForm() override;
    bool init() override;

    // Adds the shop to the game scene at z 10.
    void show();

    virtual int getTargetScene() const { return targetScene_; }
    virtual void setTargetScene(int scene) { targetScene_ = scene; }
    virtual const Callback& getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setIsGamePlaying(bool playing) { isGamePlaying_ = playing; }

    // Keep the free-coin button in step with the countdown (polling every 0.1 s).
    void InitOnlineReward();
    void RefreshOnlineReward();
    // The daily claim counter, shown on the free-coin button.
    void Initcount();
    void Refreshcount();
    bool isShopRewardAvailable();
    int64_t getLastRewardDateTime();
    void setLastRewardDateTime();

    // Re-centres the dialog.
    void refresh(engine::Ref* sender) override;
    void closeForm(engine::Ref* sender) override;

    engine::Node* getRoot() const { return root_; }
    engine::ui::Widget* getFreeCoinButton() const { return freeCoinButton_; }

  private:
    void createUI();
    // A direct child by name; a missing one is logged and reported as missing content.
    engine::Node* GetChild(engine::Node* parent, const std::string& name);
    // A child's child by name, checked the same way.
    engine::Node* GetChild2(engine::Node* parent, const std::string& childName,
                            const std::string& name);
    // The free-coin button may be tapped: the host allows rewards and one is ready.
    static bool isRewardAdReady();
    void setFreeCoinButtonLive(bool live);
    void setClaimsText(int claims);
    void openFreeCoin();

    Callback callback_;
    int targetScene_ = 0;
    bool isGamePlaying_ = true;
    engine::Node* root_ = nullptr;
    engine::ui::Widget* freeCoinButton_ = nullptr;
};
