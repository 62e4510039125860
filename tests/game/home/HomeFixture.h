// The home tests' start: nothing launched yet (each test launches, restarts or builds its
// screen), the recording Java host installed with scripted answers, and the audio engine
// fresh as in a new process.
#pragma once

#include <string>

#include "AppDelegate.h"
#include "Services/SoundManage.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/GameFixture.h"

class HomeFixture : public bdtest::GameFixture {
  protected:
    using Kind = engine::RecordingAudioBackend::Kind;

    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .onFrame(2160, 1080)
            .named("home")
            .withHost()
            .withFreshAudio();
    }

    static size_t plays(Kind kind, const std::string& suffix) {
        return audio()->eventsOf(kind, suffix).size();
    }
};
