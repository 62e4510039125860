// The frame tests' start: the store and the content, nothing launched, so each test
// launches the game on the frame it needs (or builds its own scene), plus a probe form.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "engine/Director.h"
#include "engine/StrictContent.h"
#include "support/GameFixture.h"

class FrameFixture : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .onFrame(2160, 1080)
            .named("frame");
    }

    // Launches the game the way the desktop and the runner do, on a fresh harness.
    AppDelegate* launch(const engine::Size& frame = engine::Size(2160, 1080)) {
        makeHarness(frame);
        return launchGame();
    }
};

// A form with any window id that counts what the base routes to it.
class ProbeForm : public Form {
  public:
    static ProbeForm* make(WINDOW_ID id) { return bdtest::makeForm<ProbeForm>(id); }
    explicit ProbeForm(WINDOW_ID id) : Form(id) {}
    void closeForm(engine::Ref*) override { ++closed; }
    void finishVideoWatch(const std::string& name) override { watched.push_back(name); }
    void refresh(engine::Ref*) override { ++refreshed; }

    int closed = 0;
    int refreshed = 0;
    std::vector<std::string> watched;
};
