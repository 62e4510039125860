// Full-frame render time at 1280x720: a colour background, 100 sprites (scaled, turned,
// translucent), 10 labels and a particle system of 300 particles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FrameCapture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// Paints a filled disc into a side by side RGBA buffer, with colour and alpha kept separate (not
// premultiplied), and turns it into a texture by way of an Image.
Texture2D* roundPicture(int side, Color4B color) {
    std::vector<uint8_t> rgba(size_t(side) * side * 4, 0);
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Fades the outermost pixel of the rim so the edge is smooth. With side 16, r is 8:
            // the pixel at x 15, y 7 has its centre about 7.52 away, so alpha is 0.48 and a full
            // colour alpha of 255 is stored as 123.
            const float alpha = d > r ? 0 : d > r - 1 ? r - d : 1;
            uint8_t* p = &rgba[(size_t(y) * side + x) * 4];
            p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = uint8_t(alpha * color.a);
        }
    }
    auto* image = new Image();
    image->initWithRawData(rgba.data(), rgba.size(), side, side);
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();
    return texture;
}

// An endless emitter written next to its particle picture.
std::string writeParticleFiles() {
    const std::string dir = "/tmp/";
    // The picture has to be saved in the same folder and under the same name that textureFileName
    // gives in the plist below. newImage hands over a reference, which is released once the file
    // is written.
    Image* dot = roundPicture(16, Color4B(255, 220, 120, 255))->newImage();
    dot->saveToFile(dir + "bench_render_dot.png");
    dot->release();
    const std::string plist = dir + "bench_render_fire.plist";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller gets the path to read.
    std::ofstream(plist) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>-1</real>
<key>maxParticles</key><integer>300</integer>
<key>particleLifespan</key><real>2</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>40</real>
<key>speed</key><real>120</real><key>speedVariance</key><real>30</real>
<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>8</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.6</real>
<key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>0.9</real>
<key>finishColorAlpha</key><real>0</real>
<key>positionType</key><integer>0</integer>
<key>textureFileName</key><string>bench_render_dot.png</string>
</dict></plist>)";
    return plist;
}

// The scene is held by reference, while the sprites are plain pointers into it: use them only as
// long as the scene keeps them as children.
struct FrameScene {
    RefPtr<Scene> scene;
    std::vector<Sprite*> sprites;
    size_t particles = 0;
};

// Which parts of the frame to build; the split runs show where a frame's time goes.
enum ScenePart : unsigned {
    PART_BACKGROUND = 1,
    PART_SPRITES = 2,
    PART_LABELS = 4,
    PART_PARTICLES = 8,
    // The sum of the four bits above; a new part needs the next free bit and a larger sum here.
    PART_ALL = 15,
};

FrameScene buildScene(unsigned parts = PART_ALL) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(Size(1280, 720));
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
    FrameScene built;
    built.scene = Scene::create();
    Scene* scene = built.scene.get();
    if (parts & PART_BACKGROUND)
        scene->addChild(LayerColor::create(Color4B(120, 230, 240, 255), 1280, 720), -1);
    const Color4B colours[4] = {
        {230, 80, 60, 255}, {250, 200, 60, 255}, {90, 180, 90, 255}, {140, 90, 200, 255}};
    // Holds the four pictures while the loop hands them out, 25 sprites to each; their sides are
    // 48, 64, 80 and 96 pixels.
    RefPtr<Texture2D> pictures[4];
    for (int i = 0; i < 4; ++i)
        pictures[i] = roundPicture(48 + 16 * i, colours[i]);
    for (int i = 0; i < ((parts & PART_SPRITES) ? 100 : 0); ++i) {
        Sprite* sprite = Sprite::createWithTexture(pictures[i % 4].get());
        // Spreads the sprites by fixed arithmetic instead of random numbers, so every run draws
        // the same frame. Sprite 13 lands at x 40 + 1261 % 1200 = 101 and y 40 + 793 % 640 = 193.
        sprite->setPosition(float(40 + (i * 97) % 1200), float(40 + (i * 61) % 640));
        sprite->setRotation(float((i * 37) % 360));
        sprite->setScale(0.75f + 0.05f * (i % 10));
        if (i % 5 == 0)
            sprite->setOpacity(160);
        scene->addChild(sprite);
        built.sprites.push_back(sprite);
    }
    for (int i = 0; i < ((parts & PART_LABELS) ? 10 : 0); ++i) {
        Label* label =
            Label::createWithTTF("Order " + std::to_string(i + 1) + ": burger, fries", "", 24);
        label->setTextColor(Color4B(40, 40, 40, 255));
        label->setPosition(float(200 + (i % 2) * 700), float(60 + i * 60));
        scene->addChild(label, 5);
    }
    // Null when the part is not asked for or the system cannot be created; the particle count then
    // stays 0, which shows up in the counters.
    ParticleSystem* fire =
        (parts & PART_PARTICLES) ? ParticleSystemQuad::create(writeParticleFiles()) : nullptr;
    if (fire) {
        fire->setPosition(640, 200);
        scene->addChild(fire, 10);
        // Two seconds of emission so the system is full.
        for (int i = 0; i < 120; ++i)
            fire->update(1.0f / 60);
        built.particles = fire->getParticleCount();
    }
    return built;
}

// Building the scene and the renderer stays outside the timed loop, so only drawing, and the
// turning if asked for, is measured.
void renderFrames(benchmark::State& state, unsigned parts, bool turning = false) {
    FrameScene built = buildScene(parts);
    Renderer renderer(1280, 720);
    for (auto _ : state) {
        if (turning) {
            for (Sprite* sprite : built.sprites)
                sprite->setRotation(sprite->getRotation() + 1);
        }
        FrameCapture::renderScene(renderer, built.scene.get());
        benchmark::DoNotOptimize(renderer.getSurface());
    }
    state.counters["particles"] = double(built.particles);
    // The built scene is still referenced here and is let go only when the function returns, after
    // the renderer.
    Director::getInstance()->reset();
}

void BM_FullFrame1280x720(benchmark::State& state) {
    renderFrames(state, PART_ALL);
}
BENCHMARK(BM_FullFrame1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The worst case: every sprite turns on every frame, so none is drawn from a kept copy.
void BM_FullFrameAllTurning(benchmark::State& state) {
    renderFrames(state, PART_ALL, true);
}
BENCHMARK(BM_FullFrameAllTurning)->Unit(benchmark::kMillisecond);

// One part of the frame at a time (run with --benchmark_filter=Part).
void BM_FramePart(benchmark::State& state) {
    renderFrames(state, unsigned(state.range(0)));
}
// Part 0 draws an empty scene: the fixed cost of a frame, to be subtracted when comparing the
// other parts.
BENCHMARK(BM_FramePart)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(PART_BACKGROUND)
    ->Arg(PART_SPRITES)
    ->Arg(PART_LABELS)
    ->Arg(PART_PARTICLES)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
