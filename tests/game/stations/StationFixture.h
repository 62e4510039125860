// The station tests' set-up: the one game fixture with a game scene running, and the hands
// that play the stations' moves (the same moves the runner's autoplay makes).
#pragma once

#include <optional>

#include "HarnessHands.h"
#include "StationPlay.h"
#include "support/GameFixture.h"

class StationFixture : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        bdtest::GameOptions options;
        options.storeName = "stations";
        return options;
    }

    void SetUp() override {
        bdtest::GameFixture::SetUp();
        if (!HasFatalFailure())
            hands_.emplace(harness());
    }

    void TearDown() override {
        hands_.reset();
        bdtest::GameFixture::TearDown();
    }

    StationHands& hands() { return *hands_; }

  private:
    std::optional<HarnessHands> hands_;
};
