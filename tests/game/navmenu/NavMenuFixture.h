// The navigation menu tests' start: the game launched at a fixed noon with the recording
// Java host answering, the host's native callbacks registered and the online rewards read,
// then each test enters a game scene and reads its menu's widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/StrictContent.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/GameFixture.h"

class NavMenuFixture : public bdtest::GameFixture {
  protected:
    // Noon of a fixed day, so the time stamps and periods are the same on every run.
    static constexpr double START_WALL_SECONDS = 1704456000.0;

    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::HOME)
            .onFrame(2160, 1080)
            .named("navmenu")
            .withHost()
            .atWallSeconds(START_WALL_SECONDS);
    }

    void SetUp() override {
        bdtest::GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(KelSDK::registerNativeMethods());
        KelSDK::instance()->ReadOnlineRewardInfo();
        SoundManage::instance()->restoreFromSave();
    }

    // A fresh game scene on the stage (the hall with its menu).
    void enterGame() {
        ASSERT_NE(bdtest::GameFixture::enterGame(), nullptr);
        nav_ = scene_->getNavForm();
        ASSERT_NE(nav_, nullptr);
    }

    static engine::ui::Widget* widget(engine::Node* in, const std::string& name) {
        return in ? engine::ui::Helper::seekWidgetByName(in, name) : nullptr;
    }
    engine::ui::Widget* navWidget(const std::string& name) { return widget(nav_, name); }

    static std::string textOf(engine::Node* node) {
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        return text ? text->getString() : "<not a text>";
    }

    NavMenuForm* nav_ = nullptr;
};
