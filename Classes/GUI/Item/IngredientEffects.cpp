// Stream and burst particles of the ingredient widgets. Hidden particles stay in the
// animation node until the widget goes.
#include "GUI/Item/IngredientEffects.h"

#include "GUI/Item/ItemWidget.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"

namespace {

// Plays short particle effects at named points below an item's animation node. Both effects wait
// on an action, then use addParticle to place a particle at a point's position in that node's
// space, and finally hide it. A missing node, point or particle file ends the effect quietly.
engine::ParticleSystemQuad* addParticle(engine::Node* render, const std::string& file,
                                        engine::Node* dot) {
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(file);
    if (particle == nullptr) {
        return nullptr;
    }
    render->addChild(particle, IngredientEffects::PARTICLE_Z_ORDER);
    particle->setPosition(ItemWidget::positionIn(render, dot));
    return particle;
}

}  // namespace

void IngredientEffects::startStream(engine::Node* render, const std::string& particleFile,
                                    float moveSeconds) {
    if (render == nullptr) {
        return;
    }
    // The file name is captured by value because the callback runs after this method has returned.
    // The points are looked up only then, so they may appear during the delay.
    render->runAction(engine::Sequence::create(
        {engine::DelayTime::create(STREAM_DELAY_SECONDS),
         engine::CallFunc::create([render, particleFile, moveSeconds] {
             engine::Node* from = ItemWidget::findDescendant(render, NODE_DOT_1);
             engine::Node* to = ItemWidget::findDescendant(render, NODE_DOT_2);
             if (from == nullptr || to == nullptr) {
                 return;
             }
             engine::ParticleSystemQuad* particle = addParticle(render, particleFile, from);
             if (particle == nullptr) {
                 return;
             }
             // The end point is computed once, so the particle does not follow a second point that
             // moves later. With a moveSeconds of 0.4 it hides 0.6 s after the call.
             particle->runAction(engine::Sequence::create(
                 {engine::MoveTo::create(moveSeconds, ItemWidget::positionIn(render, to)),
                  engine::Hide::create()}));
         })}));
}

void IngredientEffects::startBursts(engine::Node* render, const std::string& particleFile) {
    if (render == nullptr) {
        return;
    }
    for (const char* name : {NODE_DOT_1, NODE_DOT_2}) {
        engine::Node* dot = ItemWidget::findDescendant(render, name);
        if (dot == nullptr) {
            // A missing point costs only its own burst; the other is still played.
            continue;
        }
        // Each burst waits on its own point, so the two run side by side and not one after the
        // other. Each is hidden about 0.6 s after the call, 0.1 s of delay and 0.5 s of show.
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
