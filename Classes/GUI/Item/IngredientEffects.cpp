// Stream and burst particles of the ingredient widgets. Hidden particles stay in the
// animation node until the widget goes.
#include "GUI/Item/IngredientEffects.h"

#include <cstdio>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"

namespace {

// A point of the animation; the points may sit below the animation's root.
engine::Node* findDot(engine::Node* render, const char* name) {
    for (engine::Node* child : render->getChildren()) {
        if (engine::Node* found = child->findNodeByName(name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Vec2 positionInRender(engine::Node* render, engine::Node* dot) {
    engine::Node* parent = dot->getParent();
    if (parent == render) {
        return dot->getPosition();
    }
    return render->convertToNodeSpace(parent->convertToWorldSpace(dot->getPosition()));
}

engine::ParticleSystemQuad* addParticle(engine::Node* render, const std::string& file,
                                        engine::Node* dot) {
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(file);
    if (particle == nullptr) {
        return nullptr;
    }
    render->addChild(particle, IngredientEffects::PARTICLE_Z_ORDER);
    particle->setPosition(positionInRender(render, dot));
    return particle;
}

}  // namespace

void IngredientEffects::startStream(engine::Node* render, const std::string& particleFile,
                                    float moveSeconds) {
    if (render == nullptr) {
        return;
    }
    render->runAction(engine::Sequence::create(
        {engine::DelayTime::create(STREAM_DELAY_SECONDS),
         engine::CallFunc::create([render, particleFile, moveSeconds] {
             engine::Node* from = findDot(render, NODE_DOT_1);
             engine::Node* to = findDot(render, NODE_DOT_2);
             if (from == nullptr || to == nullptr) {
                 return;
             }
             engine::ParticleSystemQuad* particle = addParticle(render, particleFile, from);
             if (particle == nullptr) {
                 return;
             }
             particle->runAction(engine::Sequence::create(
                 {engine::MoveTo::create(moveSeconds, positionInRender(render, to)),
                  engine::Hide::create()}));
         })}));
}

void IngredientEffects::startBursts(engine::Node* render, const std::string& particleFile) {
    if (render == nullptr) {
        return;
    }
    for (const char* name : {NODE_DOT_1, NODE_DOT_2}) {
        engine::Node* dot = findDot(render, name);
        if (dot == nullptr) {
            continue;
        }
        dot->runAction(engine::Sequence::create(
            {engine::DelayTime::create(BURST_DELAY_SECONDS),
             engine::CallFunc::create([render, particleFile, dot] {
                 engine::ParticleSystemQuad* particle = addParticle(render, particleFile, dot);
                 if (particle == nullptr) {
                     return;
                 }
                 particle->runAction(engine::Sequence::create(
                     {engine::DelayTime::create(BURST_SHOW_SECONDS), engine::Hide::create()}));
             })}));
    }
}
