// The hall tests' additions to the game fixture: the record lists put back after each
// test, and steps that drive the hall's morning through its own touches.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Characters/RoleArmature.h"
#include "Entity/DailyTask.h"
#include "Entity/ItemList.h"
#include "Entity/Role.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HallForm.h"
#include "engine/ui/Widget.h"
#include "support/GameFixture.h"

// The game launched; each test changes the day's records first, then enters the restaurant.
class HallFixture : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions().from(bdtest::Start::HOME).named("hall");
    }

    void SetUp() override {
        bdtest::GameFixture::SetUp();
        for (DailyTask* plan : ItemList::getInstance()->getDailyTasks())
            savedPlans_.push_back(*plan);
        for (Module* module : ItemList::getInstance()->getModules())
            savedModules_.push_back(*module);
    }

    void TearDown() override {
        bdtest::GameFixture::TearDown();
        // The record lists live for the process: put back what a test changed.
        auto plans = ItemList::getInstance()->getDailyTasks();
        for (size_t i = 0; i < plans.size() && i < savedPlans_.size(); ++i)
            *plans[i] = savedPlans_[i];
        auto modules = ItemList::getInstance()->getModules();
        for (size_t i = 0; i < modules.size() && i < savedModules_.size(); ++i)
            *modules[i] = savedModules_[i];
    }

    // A new game scene running with its hall on the stage.
    void enterRestaurant() {
        ASSERT_NE(enterGame(), nullptr);
        harness_->step();
        hall_ = scene_->getHallForm();
        ASSERT_NE(hall_, nullptr);
    }

    // Swipes the time card down by 150 points and waits for the card sequence to end.
    void punchTimeCard() {
        harness_->advance(1.2);
        engine::Node* card = harness_->find("Img_CheckIn_Page");
        ASSERT_NE(card, nullptr);
        engine::Vec2 from = worldCenter(card);
        harness_->drag(from, from + engine::Vec2(0, -150), 6);
        // Down 1 s, wait 1.5 s, up 1 s, wait 2 s, close 0.3 s.
        harness_->advance(6.0);
    }

    // The pieces of today's chore: puddles or dirt.
    const std::vector<HallForm::CleaningPiece>& todaysPieces() const {
        return hall_->getCleaningKind() == HallForm::CLEANING_KIND_WATER ? hall_->getWaterPieces()
                                                                         : hall_->getDirtPieces();
    }

    // Wipes every piece of today's chore with today's tool.
    void cleanTheFloor() {
        harness_->advance(1.1);
        engine::ui::Widget* tool = hall_->getCleaningTool();
        ASSERT_NE(tool, nullptr);
        const auto& pieces = todaysPieces();
        ASSERT_FALSE(pieces.empty());
        harness_->press(worldCenter(tool));
        for (const auto& piece : pieces) {
            engine::Vec2 target = lCGTools::toWorldPoint(piece.node);
            // The tool's wiping area lies 50 points below the finger.
            harness_->move(target + engine::Vec2(0, 50));
        }
        harness_->release(lCGTools::toWorldPoint(pieces.back().node) + engine::Vec2(0, 50));
    }

    // From the morning to the opening board: card, cleaning and the day-1 task at the bar.
    void runMorning() {
        punchTimeCard();
        cleanTheFloor();
        harness_->advance(1.2);
        ASSERT_EQ(hall_->getHallState(), HallForm::HALL_STATE_PREPARING);
    }

    // Closes the board (opening or closing) once its button has popped in.
    void closeBoard() {
        harness_->advance(1.3);
        ASSERT_TRUE(tapIn(hall_->getPopContent(), "Btn_Close"));
    }

    void openTheShop() {
        closeBoard();
        harness_->advance(0.4);
        ASSERT_EQ(hall_->getHallState(), HallForm::HALL_STATE_OPEN);
    }

    // Waits until the customer stands (walks are a few seconds long).
    bool waitUntilStanding(RoleArmature* customer, double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds; t += 0.5) {
            if (customer->getRoleStatus() == RoleArmature::ROLE_STATUS_STANDING)
                return true;
            harness_->advance(0.5);
        }
        return customer->getRoleStatus() == RoleArmature::ROLE_STATUS_STANDING;
    }

    // Taps the customer's body. The others are hidden for the tap, so that customers whose
    // standing spots overlap cannot take it.
    void tapCustomer(RoleArmature* customer) {
        ASSERT_NE(customer->getBody(), nullptr);
        std::vector<RoleArmature*> hidden;
        for (const auto& hero : hall_->getHeroes()) {
            if (hero.get() != customer && hero->isVisible()) {
                hero->setVisible(false);
                hidden.push_back(hero.get());
            }
        }
        harness_->tap(worldCenter(customer->getBody()));
        for (RoleArmature* hero : hidden)
            hero->setVisible(true);
    }

    DailyTask* planOfDay(int day) { return ItemList::getInstance()->getDailyTaskByDay(day); }

    std::vector<DailyTask> savedPlans_;
    std::vector<Module> savedModules_;
    HallForm* hall_ = nullptr;
};
