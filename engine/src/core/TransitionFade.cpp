// The fade between two scenes; the director drives its time and its scene hooks.
#include "engine/TransitionFade.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Works out a fade from elapsed time: advance adds seconds, getProgress turns them into 0 to 1,
// and the visible scene and the overlay opacity both follow from that. The scenes change over at
// 0.5, where the overlay is opaque and hides the switch.
bool TransitionFade::init(float durationSeconds, Scene* outgoing, Scene* incoming,
                          const Color3B& color) {
    if (!Scene::init())
        return false;
    durationSeconds_ = std::max(0.0f, durationSeconds);
    outgoing_ = outgoing;
    incoming_ = incoming;
    color_ = color;
    return true;
}

float TransitionFade::getProgress() const {
    if (durationSeconds_ <= 0)
        return 1;
    return std::min(1.0f, elapsedSeconds_ / durationSeconds_);
}

Scene* TransitionFade::getVisibleScene() const {
    if (getProgress() < 0.5f && outgoing_)
        return outgoing_.get();
    return incoming_.get();
}

uint8_t TransitionFade::getOverlayOpacity() const {
    float p = getProgress();
    // Rises to the midpoint and falls again: progress 0.25 gives 0.5, or 128; 0.5 gives 255; 0.75
    // gives 128.
    float level = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f));
}

bool TransitionFade::advance(float dt) {
    elapsedSeconds_ += std::max(0.0f, dt);
    return isFinished();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (Scene* scene = getVisibleScene())
        scene->visit(renderer, parentTransform);
}

}  // namespace engine
