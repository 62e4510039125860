// The shop's free-coin pop-up: claims the online reward, asks the host for a reward
// advert, and pays 20 coins when the host reports the advert watched.
#pragma once

#include "GUI/Form/Form.h"

class FreeCoin : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "imgs/xinzeng/Reward_Messagebox.csb";
    static constexpr const char* REWARD_PICTURE = "imgs/common/ui_reward_0.png";
    static constexpr int REWARD_COINS = 20;
    static constexpr float CLOSE_AFTER_REWARD_SECONDS = 2.0f;

    static FreeCoin* create() { return engine::createAutoreleased<FreeCoin>(); }
    FreeCoin();
    ~FreeCoin() override;
    bool init() override;

    // "rewardfree" and "rewardfree2": the advert was watched.
    void rewardvideo(engine::Ref* sender);
    void rewardITIAL(engine::Ref* sender);
    void closeForm(engine::Ref* sender) override;

    engine::Node* getRoot() const { return root_; }

  private:
    void createUI();
    void claim();
    void reward();

    engine::Node* root_ = nullptr;
    bool closing_ = false;
};
