// The toy and showcase tests' start: a game scene with its first frame drawn, each
// activity opened through the scene's loading form with its sounds read from then on, and
// the guide's hands as a child sees them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Framework/lCGTools.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "engine/Director.h"
#include "engine/StrictContent.h"
#include "support/GameFixture.h"

class ToyFixture : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions().named("toys").settledFor(1);
    }

    // The guide's hand is visible, whether or not the guide counts itself as showing.
    bool slideHandVisible() const {
        return guide() && guide()->getSlideHand() && guide()->getSlideHand()->isVisible();
    }
    bool clickHandVisible() const {
        return guide() && guide()->getClickHand() && guide()->getClickHand()->isVisible();
    }
};
