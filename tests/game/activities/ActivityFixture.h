// The activity tests' start: a game scene with the recording Java host answering, the
// match flags of the player cleared, and each activity opened through the scene's loading
// form with its sounds read from the moment it is on the stage.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/KelSDK.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/StrictContent.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "support/GameFixture.h"

class ActivityFixture : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions().named("activities").withHost();
    }

    void SetUp() override {
        bdtest::GameFixture::SetUp();
        resetMatchFlags();
    }

    void TearDown() override {
        bdtest::GameFixture::TearDown();
        resetMatchFlags();
    }

    static void resetMatchFlags() {
        Player::getInstance()->reset();
        Player::getInstance()->setFreeMatch(false);
        Player::getInstance()->setBackFromMatch(false);
    }

    // The first node of that name under the form of that window.
    static engine::Node* findInWindow(int windowId, const std::string& name) {
        return findIn(UIManager::findForm(windowId), name);
    }
};
