// The fade between two scenes: the outgoing scene fades to a colour during the first
// half, the incoming one fades in from it during the second. The director runs it; the
// renderer draws getVisibleScene() and then the overlay colour at getOverlayOpacity().
#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace engine {

class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float durationSeconds, Scene* outgoing, Scene* incoming,
                                  const Color3B& color = Color3B::BLACK) {
        return createAutoreleased<TransitionFade>(durationSeconds, outgoing, incoming, color);
    }
    using Scene::init;
    bool init(float durationSeconds, Scene* outgoing, Scene* incoming, const Color3B& color);

    Scene* getOutgoingScene() const { return outgoing_.get(); }
    Scene* getIncomingScene() const { return incoming_.get(); }
    float getDuration() const { return durationSeconds_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // The outgoing scene until half-way, the incoming one afterwards.
    Scene* getVisibleScene() const;
    const Color3B& getOverlayColor() const { return color_; }
    // 0 -> 255 during the first half, 255 -> 0 during the second.
    uint8_t getOverlayOpacity() const;

    // Advances the fade; true once it has run its whole duration.
    bool advance(float dt);
    bool isFinished() const { return elapsedSeconds_ >= durationSeconds_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  private:
    RefPtr<Scene> outgoing_;
    RefPtr<Scene> incoming_;
    Color3B color_;
    float durationSeconds_ = 0;
    float elapsedSeconds_ = 0;
};

}  // namespace engine
