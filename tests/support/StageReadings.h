// What a player would notice on the headless stage, read back for the game tests: the
// effects the recording audio back end started (by sound-table id), the particle systems
// under a node and the missing content. A fixture derives from it to call them unqualified.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/StrictContent.h"
#include "engine/headless/RecordingAudioBackend.h"

namespace bdtest {

struct StageReadings {
    // --- Sounds ---------------------------------------------------------------------------
    static engine::RecordingAudioBackend* audio() {
        return dynamic_cast<engine::RecordingAudioBackend*>(
            engine::AudioEngine::getInstance()->getBackend());
    }
    static void clearSounds() {
        if (audio())
            audio()->clearEvents();
    }
    // Sound-table ids of the effects started since the last clear, in order.
    static std::vector<int> playedSounds() {
        std::vector<int> ids;
        if (!audio())
            return ids;
        for (const auto& event :
             audio()->eventsOf(engine::RecordingAudioBackend::Kind::EFFECT_PLAY)) {
            int id = soundIdOf(event.path);
            if (id >= 0)
                ids.push_back(id);
        }
        return ids;
    }
    static int countSound(int id) {
        int count = 0;
        for (int played : playedSounds())
            count += played == id ? 1 : 0;
        return count;
    }
    // Whether an effect of that id still plays.
    static bool isSoundActive(int id) {
        if (!audio())
            return false;
        for (unsigned handle : audio()->activeEffects()) {
            for (const auto& event : audio()->events()) {
                if (event.handle == handle && soundIdOf(event.path) == id)
                    return true;
            }
        }
        return false;
    }
    // Sound files are named "sfx_<id>.<extension>"; -1 for any other file.
    static int soundIdOf(const std::string& path) {
        size_t at = path.rfind("sfx_");
        if (at == std::string::npos)
            return -1;
        size_t end = at + 4;
        while (end < path.size() && std::isdigit(static_cast<unsigned char>(path[end])))
            ++end;
        return end > at + 4 ? std::stoi(path.substr(at + 4, end - at - 4)) : -1;
    }

    // --- Particles ------------------------------------------------------------------------
    // Particle systems made from that file directly under the node.
    static int particlesOn(engine::Node* node, const std::string& file) {
        int count = 0;
        if (!node)
            return 0;
        for (engine::Node* child : node->getChildren()) {
            auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
            if (!particle)
                continue;
            const std::string& source = particle->getSourceFile();
            if (source.size() >= file.size() &&
                source.compare(source.size() - file.size(), file.size(), file) == 0)
                ++count;
        }
        return count;
    }

    // --- Content --------------------------------------------------------------------------
    // The missing content reported so far, one line each, for failure messages.
    static std::string missingContent() {
        std::string text;
        for (const auto& entry : engine::StrictContent::missingEntries())
            text += engine::StrictContent::describe(entry) + "\n";
        return text;
    }
};

}  // namespace bdtest
