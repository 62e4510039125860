// Emitter reading from property lists and the CPU simulation of particles: emission at a
// steady rate over the duration, gravity and radius motion, colour, size and spin over each
// particle's life, and the removal of a finished system.
#include "engine/ParticleSystem.h"

#include "render/BlendOperator.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

constexpr float PARTICLE_PI = 3.14159265358979f;

// A system nobody draws moves its particles at least this often, so the frame steps kept
// for them stay few.
constexpr size_t MAX_PENDING_STEPS = 512;

// Emitter definitions by resolved path, read once for the run: every emitter of a screen
// shares the parsed list, and a damaged file (null) is logged once, not at every use.
const Plist* cachedParticleList(const std::string& plistPath) {
    static std::unordered_map<std::string, std::unique_ptr<Plist>> lists;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistPath);
    if (fullPath.empty()) {
        // Missing files are not remembered: Plist::load reports them to strict content.
        Plist unused;
        Plist::load(plistPath, unused);
        return nullptr;
    }
    auto found = lists.find(fullPath);
    if (found != lists.end())
        return found->second.get();
    auto list = std::make_unique<Plist>();
    if (!Plist::load(plistPath, *list)) {
        list.reset();
    } else if (!list->isDict()) {
        log("damaged particle list \"%s\": not a dictionary", plistPath.c_str());
        list.reset();
    }
    return lists.emplace(fullPath, std::move(list)).first->second.get();
}

// A draw in [-1, 1) from the engine's shared sequence, for the variances.
float randomMinus1To1() {
    return static_cast<float>(Random::nextDouble() * 2.0 - 1.0);
}

float clamp01(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

ParticleSystem::ColorF readColor(const Plist& list, const std::string& prefix) {
    ParticleSystem::ColorF color;
    color.r = static_cast<float>(list.getDouble(prefix + "Red", 1));
    color.g = static_cast<float>(list.getDouble(prefix + "Green", 1));
    color.b = static_cast<float>(list.getDouble(prefix + "Blue", 1));
    color.a = static_cast<float>(list.getDouble(prefix + "Alpha", 1));
    return color;
}

ParticleSystem::ColorF readColorVariance(const Plist& list, const std::string& prefix) {
    ParticleSystem::ColorF color;
    color.r = static_cast<float>(list.getDouble(prefix + "Red", 0));
    color.g = static_cast<float>(list.getDouble(prefix + "Green", 0));
    color.b = static_cast<float>(list.getDouble(prefix + "Blue", 0));
    color.a = static_cast<float>(list.getDouble(prefix + "Alpha", 0));
    return color;
}

ParticleSystem::ColorF varied(const ParticleSystem::ColorF& base,
                              const ParticleSystem::ColorF& variance) {
    ParticleSystem::ColorF color;
    color.r = clamp01(base.r + variance.r * randomMinus1To1());
    color.g = clamp01(base.g + variance.g * randomMinus1To1());
    color.b = clamp01(base.b + variance.b * randomMinus1To1());
    color.a = clamp01(base.a + variance.a * randomMinus1To1());
    return color;
}

// Blend factors are written as their numeric codes; unknown codes keep the default.
bool readBlendFactor(int code, BlendFactor& out) {
    if (code == 0 || code == 1 || (code >= 0x0300 && code <= 0x0307)) {
        out = static_cast<BlendFactor>(code);
        return true;
    }
    return false;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistPath)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistPath) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistPath)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (texture_)
        texture_->release();
}

bool ParticleSystem::initWithFile(const std::string& plistPath) {
    const Plist* list = cachedParticleList(plistPath);
    if (!list)
        return false;
    sourceFile_ = plistPath;
    return initWithDictionary(*list, directoryOf(plistPath));
}

bool ParticleSystem::initWithDictionary(const Plist& list, const std::string& directory) {
    // Particles already flying finish the steps they had under the settings they had.
    settleMotion();
    if (!Node::init())
        return false;
    auto number = [&](const char* key, float fallback) {
        double value = list.getDouble(key, fallback);
        return std::isfinite(value) ? static_cast<float>(value) : fallback;
    };

    durationSeconds_ = number("duration", DURATION_INFINITY);
    if (durationSeconds_ < 0)
        durationSeconds_ = DURATION_INFINITY;
    int maxParticles = list.getInt("maxParticles", 0);
    totalParticles_ = maxParticles > 0 ? static_cast<size_t>(maxParticles) : 0;
    lifeSeconds_ = std::max(0.0f, number("particleLifespan", 1));
    lifeVariance_ = number("particleLifespanVariance", 0);
    // Our lists may state the rate; otherwise the pool refills once per lifespan.
    if (list.find("emissionRate")) {
        emissionRate_ = std::max(0.0f, number("emissionRate", 0));
    } else {
        emissionRate_ = lifeSeconds_ > 0 ? static_cast<float>(totalParticles_) / lifeSeconds_ : 0;
    }
    angleDegrees_ = number("angle", 90);
    angleVariance_ = number("angleVariance", 0);
    sourcePosition_ = Vec2(number("sourcePositionx", 0), number("sourcePositiony", 0));
    positionVariance_ =
        Vec2(number("sourcePositionVariancex", 0), number("sourcePositionVariancey", 0));
    startColor_ = readColor(list, "startColor");
    startColorVariance_ = readColorVariance(list, "startColorVariance");
    endColor_ = readColor(list, "finishColor");
    endColorVariance_ = readColorVariance(list, "finishColorVariance");
    startSize_ = number("startParticleSize", 0);
    startSizeVariance_ = number("startParticleSizeVariance", 0);
    endSize_ = number("finishParticleSize", -1);
    endSizeVariance_ = number("finishParticleSizeVariance", 0);
    startSpin_ = number("rotationStart", 0);
    startSpinVariance_ = number("rotationStartVariance", 0);
    endSpin_ = number("rotationEnd", 0);
    endSpinVariance_ = number("rotationEndVariance", 0);

    emitterMode_ = list.getInt("emitterType", 0) == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
    gravity_ = Vec2(number("gravityx", 0), number("gravityy", 0));
    speed_ = number("speed", 0);
    speedVariance_ = number("speedVariance", 0);
    radialAcceleration_ = number("radialAcceleration", 0);
    radialAccelerationVariance_ = number("radialAccelVariance", 0);
    tangentialAcceleration_ = number("tangentialAcceleration", 0);
    tangentialAccelerationVariance_ = number("tangentialAccelVariance", 0);
    startRadius_ = number("maxRadius", 0);
    startRadiusVariance_ = number("maxRadiusVariance", 0);
    endRadius_ = number("minRadius", 0);
    endRadiusVariance_ = number("minRadiusVariance", 0);
    rotatePerSecond_ = number("rotatePerSecond", 0);
    rotatePerSecondVariance_ = number("rotatePerSecondVariance", 0);

    switch (list.getInt("positionType", 0)) {
        case 1:
            positionType_ = PositionType::RELATIVE;
            break;
        case 2:
            positionType_ = PositionType::GROUPED;
            break;
        default:
            positionType_ = PositionType::FREE;
            break;
    }

    BlendFactor source = blend_.src, destination = blend_.dst;
    if (readBlendFactor(list.getInt("blendFuncSource", -1), source) &&
        readBlendFactor(list.getInt("blendFuncDestination", -1), destination)) {
        blend_ = BlendFunc(source, destination);
    }

    std::string textureName = list.getString("textureFileName");
    bool embedded = !list.getString("textureImageData").empty();
    if (!textureName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        std::string beside = directory + textureName;
        texturePath_ =
            !files->isFileExist(beside) && files->isFileExist(textureName) ? textureName : beside;
        // An embedded picture stands in for a named file that is absent.
        if (!embedded || files->isFileExist(texturePath_)) {
            texture_ = TextureCache::getInstance()->addImage(texturePath_);
            if (texture_)
                texture_->retain();
        }
    }

    particles_.reserve(std::min<size_t>(totalParticles_, 1024));
    active_ = true;
    elapsedSeconds_ = 0;
    emitCounter_ = 0;
    // The system animates itself; the scheduler holds this until the node enters.
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(size_t count) {
    totalParticles_ = count;
    if (particles_.size() > count)
        particles_.resize(count);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsedSeconds_ = durationSeconds_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsedSeconds_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    pendingSteps_.clear();
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (positionType_) {
        case PositionType::FREE:
            return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE:
            return getPosition();
        case PositionType::GROUPED:
        default:
            return Vec2::ZERO;
    }
}

Vec2 ParticleSystem::getParticleDrawPosition(const Particle& particle) const {
    if (positionType_ == PositionType::GROUPED)
        return particle.position;
    // Moving the emitter away from where a particle was born leaves the particle behind.
    return particle.position + particle.startPosition - emitterOrigin();
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLiveSeconds = std::max(0.0f, lifeSeconds_ + lifeVariance_ * randomMinus1To1());
    float life = p.timeToLiveSeconds;
    p.position = Vec2(sourcePosition_.x + positionVariance_.x * randomMinus1To1(),
                      sourcePosition_.y + positionVariance_.y * randomMinus1To1());
    p.startPosition = emitterOrigin();

    ColorF start = varied(startColor_, startColorVariance_);
    ColorF end = varied(endColor_, endColorVariance_);
    p.color = start;
    if (life > 0) {
        p.deltaColor = ColorF{(end.r - start.r) / life, (end.g - start.g) / life,
                              (end.b - start.b) / life, (end.a - start.a) / life};
    } else {
        p.deltaColor = ColorF{0, 0, 0, 0};
    }

    float startSize = std::max(0.0f, startSize_ + startSizeVariance_ * randomMinus1To1());
    p.size = startSize;
    if (endSize_ >= 0 && life > 0) {
        float endSize = std::max(0.0f, endSize_ + endSizeVariance_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }
    float startSpin = startSpin_ + startSpinVariance_ * randomMinus1To1();
    float endSpin = endSpin_ + endSpinVariance_ * randomMinus1To1();
    p.rotationDegrees = startSpin;
    p.deltaRotation = life > 0 ? (endSpin - startSpin) / life : 0;

    float angle = (angleDegrees_ + angleVariance_ * randomMinus1To1()) * PARTICLE_PI / 180.0f;
    if (emitterMode_ == EmitterMode::GRAVITY) {
        float speed = speed_ + speedVariance_ * randomMinus1To1();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration =
            radialAcceleration_ + radialAccelerationVariance_ * randomMinus1To1();
        p.tangentialAcceleration =
            tangentialAcceleration_ + tangentialAccelerationVariance_ * randomMinus1To1();
    } else {
        float startRadius = startRadius_ + startRadiusVariance_ * randomMinus1To1();
        float endRadius = endRadius_ + endRadiusVariance_ * randomMinus1To1();
        p.radius = startRadius;
        // An end radius of -1 keeps the start radius.
        p.deltaRadius = (endRadius_ == -1 || life <= 0) ? 0 : (endRadius - startRadius) / life;
        p.angleDegrees = angle * 180.0f / PARTICLE_PI;
        p.degreesPerSecond = rotatePerSecond_ + rotatePerSecondVariance_ * randomMinus1To1();
        float radians = angle;
        p.position = Vec2(-std::cos(radians) * p.radius, -std::sin(radians) * p.radius);
    }
    // Its first move is by the step of the update it was born in.
    p.firstPendingStep = static_cast<uint32_t>(pendingSteps_.size());
    particles_.push_back(p);
}

namespace {

// One particle's step; the mode is fixed for the whole system, so each mode has its own loop.
template <bool GRAVITY>
inline void stepParticle(ParticleSystem::Particle& p, float dt, const Vec2& gravity) {
    if constexpr (GRAVITY) {
        Vec2 radial;
        float length = p.position.length();
        if (length > 0)
            radial = p.position / length;
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + gravity;
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angleDegrees += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        float radians = p.angleDegrees * PARTICLE_PI / 180.0f;
        p.position = Vec2(-std::cos(radians) * p.radius, -std::sin(radians) * p.radius);
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotationDegrees += p.deltaRotation * dt;
}

// Ages every particle and drops those whose life ran out, in one pass that keeps their order.
void ageParticles(std::vector<ParticleSystem::Particle>& particles, float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        ParticleSystem::Particle& p = particles[i];
        p.timeToLiveSeconds -= dt;
        if (p.timeToLiveSeconds <= 0)
            continue;
        if (kept != i)
            particles[kept] = p;
        ++kept;
    }
    particles.resize(kept);
}

// Each particle's moves by the steps from its first pending one, in order: the same sums
// as moving it at every update.
template <bool GRAVITY>
void moveParticles(std::vector<ParticleSystem::Particle>& particles,
                   const std::vector<float>& steps, const Vec2& gravity) {
    for (ParticleSystem::Particle& p : particles) {
        for (size_t i = p.firstPendingStep; i < steps.size(); ++i)
            stepParticle<GRAVITY>(p, steps[i], gravity);
        p.firstPendingStep = 0;
    }
}

}  // namespace

void ParticleSystem::update(float dt) {
    if (dt < 0)
        return;
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        if (particles_.size() < totalParticles_)
            emitCounter_ += dt;
        while (particles_.size() < totalParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        // A full pool does not bank emissions for later.
        if (particles_.size() >= totalParticles_)
            emitCounter_ = std::min(emitCounter_, interval);
    }
    if (active_) {
        elapsedSeconds_ += dt;
        if (durationSeconds_ != DURATION_INFINITY && durationSeconds_ < elapsedSeconds_) {
            stopSystem();
        }
    }

    ageParticles(particles_, dt);
    if (particles_.empty()) {
        pendingSteps_.clear();
    } else {
        pendingSteps_.push_back(dt);
        if (pendingSteps_.size() >= MAX_PENDING_STEPS)
            settleMotion();
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Kept alive to the end of the frame: the scheduler is still inside this update.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::settleMotion() const {
    if (pendingSteps_.empty())
        return;
    if (emitterMode_ == EmitterMode::GRAVITY)
        moveParticles<true>(particles_, pendingSteps_, gravity_);
    else
        moveParticles<false>(particles_, pendingSteps_, gravity_);
    pendingSteps_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal with cleanup cancels the per-frame update; entering again re-arms it.
    scheduleUpdate();
}

namespace {

// Only the normal and additive blends paint directly; others go through Renderer::drawImage.
bool particleOperator(const BlendFunc& blend, cairo_operator_t* op) {
    *op = cairoOperatorFor(blend);
    const bool sourceOne = blend.src == BlendFactor::ONE || blend.src == BlendFactor::SRC_ALPHA;
    return sourceOne &&
           (blend.dst == BlendFactor::ONE_MINUS_SRC_ALPHA || blend.dst == BlendFactor::ONE);
}

// Finite and not collapsed: cairo would enter its error state on anything else.
bool isDrawableMatrix(const cairo_matrix_t& m) {
    const double values[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return std::fabs(m.xx * m.yy - m.xy * m.yx) > 1e-12;
}

}  // namespace

void ParticleSystem::gatherDirect(Renderer& renderer, const AffineTransform& transform, int op) {
    settleMotion();
    // Everything the painted pixels depend on, word for word, and the box they fill.
    std::vector<uint32_t> words;
    words.reserve(16 + particles_.size() * 6);
    auto add = [&words](float value) {
        uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        words.push_back(word);
    };
    const float node[6] = {transform.a, transform.b,  transform.c,
                           transform.d, transform.tx, transform.ty};
    for (float v : node)
        add(v);
    const uint64_t version = texture_->getContentVersion();
    words.push_back(uint32_t(version));
    words.push_back(uint32_t(version >> 32));
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    words.push_back(uint32_t(op) | uint32_t(texture_->isNearestFiltering()) << 8 |
                    uint32_t(opacity) << 16);
    words.push_back(uint32_t(tint.r) | uint32_t(tint.g) << 8 | uint32_t(tint.b) << 16);
    float minX = HUGE_VALF, minY = HUGE_VALF, maxX = -HUGE_VALF, maxY = -HUGE_VALF;
    for (const Particle& p : particles_) {
        if (!(p.size > 0) || p.color.a <= 0 ||
            static_cast<uint8_t>(std::lround(p.color.a * opacity)) == 0) {
            continue;
        }
        const Vec2 at = getParticleDrawPosition(p);
        add(at.x), add(at.y), add(p.rotationDegrees), add(p.size);
        add(p.color.r), add(p.color.g), add(p.color.b), add(p.color.a);
        // A turned square reaches half its diagonal from the centre.
        const float reach = p.size * 0.7072f;
        minX = std::min(minX, at.x - reach), maxX = std::max(maxX, at.x + reach);
        minY = std::min(minY, at.y - reach), maxY = std::max(maxY, at.y + reach);
    }
    const Renderer::PixelBox bounds =
        minX <= maxX ? renderer.deviceBox(transform, Rect(minX, minY, maxX - minX, maxY - minY), 1)
                     : Renderer::PixelBox{};
    renderer.drawCustom(std::move(words), bounds, blend_,
                        [this, &renderer, transform] { draw(renderer, transform); });
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    settleMotion();
    uint8_t opacity = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    // Every particle shows the same picture: one cairo state and one pattern per colour
    // serve them all, each painted as a moved and scaled copy in a single composite.
    const bool direct = texture_ && particleOperator(blend_, &op);
    if (direct && renderer.isRecording()) {
        gatherDirect(renderer, transform, int(op));
        return;
    }
    cairo_t* cr = renderer.getContext();
    cairo_matrix_t node;
    cairo_pattern_t* pattern = nullptr;
    cairo_surface_t* patternPixels = nullptr;
    if (direct) {
        cairo_save(cr);
        renderer.applyTransform(transform);
        cairo_get_matrix(cr, &node);
        cairo_set_operator(cr, op);
    }
    const double textureWide = texture_ ? texture_->getPixelsWide() : 0;
    const double textureHigh = texture_ ? texture_->getPixelsHigh() : 0;
    for (const Particle& p : particles_) {
        if (!(p.size > 0) || p.color.a <= 0)
            continue;
        auto alpha = static_cast<uint8_t>(std::lround(p.color.a * opacity));
        // Fully transparent particles cost nothing to skip.
        if (alpha == 0)
            continue;
        Vec2 at = getParticleDrawPosition(p);
        auto channel = [](float value, uint8_t factor) {
            return static_cast<uint8_t>(std::lround(value * factor));
        };
        Color3B color(channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                      channel(p.color.b, tint.b));
        // Spin is clockwise, like every rotation of the scene graph.
        float radians = p.rotationDegrees * PARTICLE_PI / 180.0f;
        float c = std::cos(radians), s = std::sin(radians);
        float half = p.size / 2;
        if (direct) {
            cairo_matrix_t local, device, toTexels;
            cairo_matrix_init(&local, c, -s, s, c, at.x, at.y);
            cairo_matrix_multiply(&device, &local, &node);
            if (!isDrawableMatrix(device))
                continue;
            // The colour is kept on the texture's tinted copy (particles of one list mostly
            // share it); the opacity goes with the paint.
            cairo_surface_t* pixels = texture_->getModulatedSurface(color, 255);
            if (pixels != patternPixels || !pattern) {
                if (pattern)
                    cairo_pattern_destroy(pattern);
                pattern = cairo_pattern_create_for_surface(pixels);
                cairo_pattern_set_filter(pattern, texture_->isNearestFiltering()
                                                      ? CAIRO_FILTER_NEAREST
                                                      : CAIRO_FILTER_BILINEAR);
                cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
                patternPixels = pixels;
            }
            // Node points (y up, centred on the particle) to texels (y down).
            const double sx = textureWide / p.size, sy = textureHigh / p.size;
            cairo_matrix_init(&toTexels, sx, 0, 0, -sy, sx * half, sy * half);
            cairo_set_matrix(cr, &device);
            cairo_pattern_set_matrix(pattern, &toTexels);
            cairo_set_source(cr, pattern);
            if (alpha == 255) {
                cairo_paint(cr);
            } else {
                cairo_paint_with_alpha(cr, alpha / 255.0);
            }
            continue;
        }
        AffineTransform local{c, -s, s, c, at.x, at.y};
        AffineTransform particleTransform = transform.concat(local);
        if (texture_) {
            ImageDrawParams params;
            params.sourcePixels = Rect(Vec2::ZERO, texture_->getContentSize());
            params.destination = Rect(-half, -half, p.size, p.size);
            params.opacity = alpha;
            params.color = color;
            params.blend = blend_;
            renderer.drawImage(particleTransform, texture_, params);
        } else {
            renderer.fillCircle(particleTransform, Vec2::ZERO, half, 0,
                                Color4B(color.r, color.g, color.b, alpha), blend_);
        }
    }
    if (pattern)
        cairo_pattern_destroy(pattern);
    if (direct)
        cairo_restore(cr);
}

}  // namespace engine
