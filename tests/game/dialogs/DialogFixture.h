// The dialog and guide tests' start: a plain scene on a 960 x 640 frame, the player's
// match rewards cleared, and the dialogs' open (0.2 s) and close (0.3 s) animations.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "Services/Player.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/ui/Helper.h"
#include "support/GameFixture.h"

class DialogFixture : public bdtest::GameFixture {
  protected:
    // Long enough for the open animation (0.2 s) and the close animation (0.3 s).
    static constexpr double SETTLE_SECONDS = 0.5;

    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::EMPTY_SCENE)
            .onFrame(960, 640)
            .named("dialogs");
    }

    void SetUp() override {
        bdtest::GameFixture::SetUp();
        Player::getInstance()->reset();
        Player::getInstance()->setMatchReward(0);
        Player::getInstance()->setMatchCoins(0);
    }

    void TearDown() override {
        bdtest::GameFixture::TearDown();
        Player::getInstance()->reset();
    }
};

// A form that counts what the reward-video flow calls on it.
class VideoProbeForm : public Form {
  public:
    static VideoProbeForm* make() { return bdtest::makeForm<VideoProbeForm>(); }
    VideoProbeForm() : Form(WINDOW_ID_SHOP) {}
    void finishVideoWatch(const std::string& name) override { watched.push_back(name); }
    void refresh(engine::Ref*) override { ++refreshed; }

    int refreshed = 0;
    std::vector<std::string> watched;
};
