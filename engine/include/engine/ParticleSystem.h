// Particle emitters described by property lists: emission over a duration (or for ever),
// particles with life, direction, speed, gravity, size and colour simulated on the CPU every
// frame, three position types, and removal of a finished system from its parent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class Plist;
class Texture2D;

class ParticleSystem : public Node {
  public:
    // Emission lasting for ever.
    static constexpr float DURATION_INFINITY = -1;

    enum class PositionType {
        // Emitted particles stay where they are in the world when the emitter moves.
        FREE,
        // Particles stay in the emitter's parent's space: moving the parent carries them.
        RELATIVE,
        // Particles move with the emitter itself.
        GROUPED,
    };
    enum class EmitterMode { GRAVITY, RADIUS };

    // Colour components 0..1, as the lists write them.
    struct ColorF {
        float r = 1, g = 1, b = 1, a = 1;
    };

    struct Particle {
        Vec2 position;       // relative to the emitter at emission
        Vec2 startPosition;  // emitter position at emission (world or parent space)
        ColorF color;
        ColorF deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotationDegrees = 0;
        float deltaRotation = 0;
        float timeToLiveSeconds = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radius mode.
        float angleDegrees = 0;
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
        // The first of the system's pending frame steps this particle has not moved by yet.
        uint32_t firstPendingStep = 0;
    };

    // Null when the list is missing or damaged (reported).
    static ParticleSystem* create(const std::string& plistPath);
    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistPath);
    // Reads the emitter from an already parsed list; `directory` resolves the texture name.
    bool initWithDictionary(const Plist& dictionary, const std::string& directory);

    // Stops emitting; living particles run out their lives.
    void stopSystem();
    // Clears every particle and starts emitting again from the beginning.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Every particle moved up to the last update.
    const std::vector<Particle>& getParticles() const {
        settleMotion();
        return particles_;
    }
    // Where a particle is drawn, in the emitter's own space, for the current position type.
    Vec2 getParticleDrawPosition(const Particle& particle) const;

    // Removes the system from its parent (with cleanup) once emission stopped and the last
    // particle died. Off by default.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    EmitterMode getEmitterMode() const { return emitterMode_; }

    float getDuration() const { return durationSeconds_; }
    void setDuration(float seconds) { durationSeconds_ = seconds; }
    size_t getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(size_t count);
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond < 0 ? 0 : perSecond; }
    float getLife() const { return lifeSeconds_; }
    float getLifeVar() const { return lifeVariance_; }
    float getAngle() const { return angleDegrees_; }
    float getSpeed() const { return speed_; }
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& gravity) {
        settleMotion();
        gravity_ = gravity;
    }
    float getStartSize() const { return startSize_; }
    float getEndSize() const { return endSize_; }
    const ColorF& getStartColor() const { return startColor_; }
    const ColorF& getEndColor() const { return endColor_; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    const Vec2& getPosVar() const { return positionVariance_; }
    // The picture each particle shows ("" when the list embeds it or names none).
    const std::string& getTexturePath() const { return texturePath_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const std::string& getSourceFile() const { return sourceFile_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    // Hands the frame's direct painting to a renderer that gathers its calls.
    void gatherDirect(Renderer& renderer, const AffineTransform& transform, int op);
    void addParticle();
    // Moves every particle by the frame steps it has not had yet. Only drawing and the
    // particles' readers need the motion; the count depends on the ages alone, which every
    // update keeps, so a system nobody draws does not move its particles each frame.
    void settleMotion() const;
    // The emitter's position in the space particles are kept in for the position type.
    Vec2 emitterOrigin() const;

    std::string sourceFile_;
    std::string texturePath_;
    Texture2D* texture_ = nullptr;  // retained
    BlendFunc blend_;

    float durationSeconds_ = DURATION_INFINITY;
    size_t totalParticles_ = 0;
    float emissionRate_ = 0;
    float lifeSeconds_ = 1, lifeVariance_ = 0;
    float angleDegrees_ = 90, angleVariance_ = 0;
    Vec2 sourcePosition_, positionVariance_;
    ColorF startColor_, startColorVariance_, endColor_, endColorVariance_;
    float startSize_ = 0, startSizeVariance_ = 0, endSize_ = -1, endSizeVariance_ = 0;
    float startSpin_ = 0, startSpinVariance_ = 0, endSpin_ = 0, endSpinVariance_ = 0;
    EmitterMode emitterMode_ = EmitterMode::GRAVITY;
    // Gravity mode.
    Vec2 gravity_;
    float speed_ = 0, speedVariance_ = 0;
    float radialAcceleration_ = 0, radialAccelerationVariance_ = 0;
    float tangentialAcceleration_ = 0, tangentialAccelerationVariance_ = 0;
    // Radius mode.
    float startRadius_ = 0, startRadiusVariance_ = 0, endRadius_ = 0, endRadiusVariance_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVariance_ = 0;

    PositionType positionType_ = PositionType::FREE;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    float elapsedSeconds_ = 0;
    float emitCounter_ = 0;
    // Kept in the order they were born; moved lazily (settleMotion).
    mutable std::vector<Particle> particles_;
    // The frame lengths of the updates since the last settle, oldest first.
    mutable std::vector<float> pendingSteps_;
};

}  // namespace engine

// The drawable kind every caller creates (ParticleSystemQuad::create).
#include "engine/ParticleSystemQuad.h"
