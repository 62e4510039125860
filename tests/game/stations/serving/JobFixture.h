// The set-up of the till, cake-station and praise-board tests: a station's game with a job
// in progress (a customer with an order, the snack and box chosen) and every announcement
// that the job is finished heard, with the window the scene was on then.
#pragma once

#include <vector>

#include "Characters/RoleArmature.h"
#include "Entity/RoleList.h"
#include "Services/Player.h"
#include "engine/NotificationCenter.h"
#include "game/stations/StationFixture.h"

class JobFixture : public StationFixture {
  protected:
    struct Observer : engine::Ref {};

    bdtest::GameOptions gameOptions() const override {
        bdtest::GameOptions options = StationFixture::gameOptions();
        options.seed = 11;
        return options;
    }

    void SetUp() override {
        StationFixture::SetUp();
        if (HasFatalFailure())
            return;
        engine::NotificationCenter::getInstance()->addObserver(
            &observer_,
            [this](engine::Ref*) { finishJobWindows_.push_back(scene_->getCurrentForm()); },
            "ENotify_FinishJob");
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer_);
        Player::getInstance()->setCurrentCustomer(nullptr);
        customer_.reset();
        StationFixture::TearDown();
    }

    // A customer of role 0 ordering that burger model and snack becomes the current one.
    void startJob(int burgerModelId, int wantedSnackId, int chosenSnackId) {
        customer_ = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1.0f);
        ASSERT_NE(customer_.get(), nullptr);
        customer_->setBurgerModelID(burgerModelId);
        customer_->setSnacksID(wantedSnackId);
        Player::getInstance()->setCurrentCustomer(customer_.get());
        Player::getInstance()->setSnack(chosenSnackId);
        Player::getInstance()->setPackBox(1);
    }

    engine::RefPtr<RoleArmature> customer_;
    Observer observer_;
    // The scene's current window each time the job was announced finished.
    std::vector<int> finishJobWindows_;
};
