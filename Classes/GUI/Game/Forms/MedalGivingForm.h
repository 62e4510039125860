// The podium after a match with a medal: the three eaters stand by rank, the prize (coins
// or a collectible) is drawn at once, and the reward dialog shows and pays it.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/SimpleDialog.h"
#include "Services/SoundManage.h"

class Rewards;

namespace engine::ui {
class Widget;
}

class MedalGivingForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Medal_Giving.csb";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr int SOUND_CELEBRATION = SoundManage::SOUND_STATION_DONE;
    static constexpr int ACTION_PODIUM = 15;
    static constexpr float CELEBRATION_DELAY_SECONDS = 1.0f;

    // The collectibles a match can still give: locked records of GetType 1.
    static std::vector<Rewards*> eligibleRewards();

    static MedalGivingForm* create() { return engine::createAutoreleased<MedalGivingForm>(); }
    MedalGivingForm() : Form(WINDOW_ID_MEDAL_GIVING) {}
    ~MedalGivingForm() override;

    bool init() override;

    void createUI();
    void createRoles();
    void showCelabration();
    void onClickedOk(engine::Ref* sender);
    // The reward dialog's answer: again (2) or on to the showcase.
    void showResultLayer(SimpleDialogButtonEnum button);
    // True when no collectible of GetType 1 is locked (also for an empty table).
    bool checkUnlockAll();
    // Draws the prize of the match rank into Player.
    void makeReward();

    int getRewardId() const { return rewardId_; }
    int getCoins() const { return coins_; }
    bool isRewardShown() const { return rewardShown_; }

  private:
    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    int rewardId_ = 0;
    int coins_ = 0;
    bool rewardShown_ = false;
};
