// The job in progress, kept in memory only: the chosen burger, snack and box, the
// collected items, the current customer and the result of the last cooking match.
#pragma once

#include <algorithm>
#include <vector>

#include "Services/SaveManage.h"
#include "engine/Ref.h"

class RoleArmature;

class Player : public engine::Ref {
  public:
    static Player* getInstance();

    // Back to the values of a fresh job; the free-match and back-from-match flags stay.
    void reset();
    // A fresh job and no match flags: the flags belong to the day that earned them, so a
    // new day, or leaving the restaurant mid-day, forgets them.
    void resetDay();

    int getBurgerModel() const { return burgerModel_; }
    void setBurgerModel(int burgerModelId) { burgerModel_ = burgerModelId; }
    int getSnack() const { return snack_; }
    void setSnack(int snackId) { snack_ = snackId; }
    int getPackBox() const { return packBox_; }
    void setPackBox(int packBoxId) { packBox_ = packBoxId; }

    const std::vector<int>& getItemIds() const { return itemIds_; }
    void addItemId(int id) { itemIds_.push_back(id); }
    void setItemIds(const std::vector<int>& ids) { itemIds_ = ids; }
    void resetItemIds() { itemIds_.clear(); }

    // Not owned: the hall's customer whose order is being prepared, or null.
    RoleArmature* getCurrentCustomer() const { return currentCustomer_; }
    void setCurrentCustomer(RoleArmature* customer) { currentCustomer_ = customer; }

    int getMatchRank() const { return matchRank_; }
    void setMatchRank(int rank) { matchRank_ = rank; }
    int getMatchReward() const { return matchReward_; }
    void setMatchReward(int rewardId) { matchReward_ = rewardId; }
    int getMatchCoins() const { return matchCoins_; }
    // A match may also cost coins; kept within plus or minus SaveManage::COIN_MAX.
    void setMatchCoins(int coins) {
        matchCoins_ = std::clamp(coins, -SaveManage::COIN_MAX, SaveManage::COIN_MAX);
    }

    bool isFreeMatch() const { return freeMatch_; }
    void setFreeMatch(bool freeMatch) { freeMatch_ = freeMatch; }
    bool isBackFromMatch() const { return backFromMatch_; }
    void setBackFromMatch(bool backFromMatch) { backFromMatch_ = backFromMatch; }

    void finishJob() { jobFinished_ = true; }
    bool isFinishJob() const { return jobFinished_; }

  private:
    Player();

    int burgerModel_ = 1;
    int snack_ = 0;
    int packBox_ = 1;
    std::vector<int> itemIds_;
    RoleArmature* currentCustomer_ = nullptr;
    int matchRank_ = 3;
    int matchReward_ = 0;
    int matchCoins_ = 0;
    bool freeMatch_ = false;
    bool backFromMatch_ = false;
    bool jobFinished_ = false;
};
