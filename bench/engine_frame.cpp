// Frame cost of the engine core: a busy frame of 1,000 nodes each running a two-step
// sequence, and 10,000 frames of an idle 200-node scene.
#include <benchmark/benchmark.h>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60;

Scene* buildScene(int nodeCount, bool busy) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < nodeCount; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 20);
        node->setContentSize(Size(20, 20));
        scene->addChild(node, i % 5);
        if (busy) {
            // Forever, so every measured frame steps a live two-step sequence.
            node->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
        }
    }
    director->step(FRAME_SECONDS);
    return scene;
}

void BM_BusyFrame1000Sequences(benchmark::State& state) {
    buildScene(1000, true);
    Director* director = Director::getInstance();
    for (auto _ : state)
        director->step(FRAME_SECONDS);
    director->reset();
}
BENCHMARK(BM_BusyFrame1000Sequences)->Unit(benchmark::kMicrosecond);

void BM_IdleScene200Nodes10000Frames(benchmark::State& state) {
    buildScene(200, false);
    Director* director = Director::getInstance();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            director->step(FRAME_SECONDS);
    }
    director->reset();
}
BENCHMARK(BM_IdleScene200Nodes10000Frames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
