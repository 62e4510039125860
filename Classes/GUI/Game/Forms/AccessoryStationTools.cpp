// The shared order card, scrolling and burger helpers of the frying and topping stations.
#include "GUI/Game/Forms/AccessoryStationTools.h"

#include <cmath>
#include <vector>

#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/Form.h"
#include "Services/Player.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

// Stateless helpers: the card, burger and form nodes come from the caller, while the order and the
// pictures are looked up through the Player and ItemList singletons. The card helpers only build
// actions, which the caller has to run on the card, and the scroll helper only computes a percent
// for the caller to apply.
BurgerModel* AccessoryStationTools::currentBurgerModel() {
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    if (!customer)
        return nullptr;
    return ItemList::getInstance()->getBurgerModelById(customer->getBurgerModelID());
}

engine::FiniteTimeAction* AccessoryStationTools::cardFlight(engine::Node* card, engine::Node* info,
                                                            const engine::Vec2& shift) {
    // MoveTo works in the parent's coordinates, so the world target is converted when the card has
    // a parent. The target is fixed when this is called, not while the card flies.
    engine::Vec2 target = lCGTools::toWorldPoint(info) + shift;
    if (card->getParent())
        target = card->getParent()->convertToNodeSpace(target);
    return engine::Spawn::create({engine::MoveTo::create(CARD_FLIGHT_SECONDS, target),
                                  engine::ScaleTo::create(CARD_FLIGHT_SECONDS, 0.0f)});
}

engine::FiniteTimeAction* AccessoryStationTools::cardShowing(engine::Node* card,
                                                             engine::Node* shadow,
                                                             engine::Node* info,
                                                             const engine::Vec2& shift,
                                                             const std::function<void()>& done) {
    // The callbacks run seconds after this returns, so they hold counted references that keep the
    // nodes alive until then.
    engine::RefPtr<engine::Node> shadowRef(shadow);
    auto setShadow = [shadowRef](bool on) {
        return engine::CallFunc::create([shadowRef, on] {
            if (shadowRef)
                shadowRef->setVisible(on);
        });
    };
    // The flight starts from wherever the order panel is when the 3 s are over.
    engine::RefPtr<engine::Node> cardRef(card);
    engine::RefPtr<engine::Node> infoRef(info);
    // cardFlight reads the panel's position as soon as it is called, so it is called inside this
    // callback and run as a second sequence. That sequence also carries `done`, which therefore
    // fires about 4 s after the start: 0.5 growing, 3 showing, 0.5 flying.
    auto fly = engine::CallFunc::create([cardRef, infoRef, shift, done] {
        cardRef->runAction(engine::Sequence::create(
            {cardFlight(cardRef.get(), infoRef.get(), shift), engine::CallFunc::create(done)}));
    });
    return engine::Sequence::create({engine::ScaleTo::create(CARD_GROW_SECONDS, 1.0f),
                                     setShadow(true), engine::DelayTime::create(CARD_SHOW_SECONDS),
                                     setShadow(false), fly});
}

bool AccessoryStationTools::scrollStepPercent(float viewLength, float innerLength, float position,
                                              float stepPoints, bool fromEnd, float* percent) {
    // For a view of 300, a container of 500, position -120 and step 4, the span is 200 and the
    // offset 124, giving 62 percent, or 38 with fromEnd.
    float span = std::fabs(viewLength - innerLength);
    // Entries that fit inside the list leave nothing to scroll (and nothing to divide by).
    if (span < 0.5f)
        return false;
    float offset = std::fabs(position) + stepPoints;
    // A negative step scrolls back; position -2 with step -4 gives -2, which stops at 0.
    if (offset < 0)
        offset = 0;
    if (offset > span)
        offset = span;
    float value = fromEnd ? (span - offset) / span : offset / span;
    *percent = std::fabs(value) * 100.0f;
    return true;
}

BurgerRender* AccessoryStationTools::addBurgerToHolder(engine::Node* holder, BurgerRender* burger,
                                                       bool topBunVisible) {
    if (!holder || !burger)
        return nullptr;
    const engine::Size& size = holder->getContentSize();
    burger->setPosition(size.width * 0.5f * holder->getScaleX(),
                        size.height * 0.5f * holder->getScaleY());
    // A picture 180 high in a holder 90 high gets scale 0.5; one without a height keeps its scale,
    // which avoids dividing by zero.
    if (burger->getSize().height > 0)
        burger->setScale(size.height / burger->getSize().height);
    holder->addChild(burger);
    burger->setBreadTopVisible(topBunVisible);
    return burger;
}

void AccessoryStationTools::addParticleAtNode(Form* form, const std::string& particleFile,
                                              engine::Node* node) {
    if (!form || !node)
        return;
    // The particle becomes a child of the form, so the node's world point is converted into the
    // form's space first.
    form->addParticleOnNode(particleFile, form,
                            form->convertToNodeSpace(lCGTools::toWorldPoint(node)), 100);
}

std::string AccessoryStationTools::imagePath(int imageId) {
    Images* image = ItemList::getInstance()->getImageById(imageId);
    return image ? image->Path : std::string();
}

std::string AccessoryStationTools::iconPath(const std::vector<int>& icons, size_t index) {
    return index < icons.size() ? imagePath(icons[index]) : std::string();
}
