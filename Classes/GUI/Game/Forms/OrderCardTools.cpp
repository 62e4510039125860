// The order card, the order's entries and its burger picture in the stations.
#include "GUI/Game/Forms/OrderCardTools.h"

#include <vector>

#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/StationTools.h"
#include "Services/Player.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::Helper;
using engine::ui::Widget;

// Goes from the player's current customer to that customer's burger model id, then looks the id up
// in the item list. Without a customer there is no id, so the list is not asked.
BurgerModel* OrderCardTools::currentBurgerModel() {
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    if (!customer)
        return nullptr;
    return ItemList::getInstance()->getBurgerModelById(customer->getBurgerModelID());
}

// The parts are searched under the card and not under root, so a widget of the same name elsewhere
// in the station is not picked up. A part the layout lacks stays null in the result, as does the
// list when "ListView_Show" is not a ListView, so callers must check each field they use.
OrderCardTools::OrderCard OrderCardTools::findOrderCard(engine::Node* root) {
    OrderCard found;
    found.card = Helper::seekWidgetByName(root, "Img_ShowList");
    found.shadow = Helper::seekWidgetByName(found.card, "Panel_Shadow");
    found.icon = Helper::seekWidgetByName(found.card, "Panel_ShowIcon");
    found.list =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(found.card, "ListView_Show"));
    found.close = Helper::seekWidgetByName(found.card, "Btn_Close");
    if (found.shadow) {
        found.shadow->setLocalZOrder(-1);
        found.shadow->setVisible(false);
    }
    if (found.card) {
        found.card->setVisible(true);
        // The card is made visible but scaled to nothing, because cardShowing grows it from its
        // present scale up to 1.
        found.card->setScale(0);
        lCGTools::layoutCenter(found.card);
    }
    if (found.close)
        found.close->setTouchEnabled(true);
    return found;
}

// The listener keeps plain pointers to the form, the card's parts and info, and a reference to
// cardShown. All of these must live as long as the button can be touched. The shift and putAway
// are copied.
void OrderCardTools::armCardClose(Form* form, const OrderCard& card, engine::Node* info,
                                  const engine::Vec2& shift, const bool& cardShown,
                                  const std::function<void()>& putAway) {
    Widget* close = card.close;
    if (!close)
        return;
    close->addTouchEventListener(
        [form, card, info, shift, &cardShown, putAway](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN) {
                form->ButtonAction(card.close);
                return;
            }
            if (type != Widget::TouchEventType::ENDED)
                return;
            // The 0.5 s here matches CARD_FLIGHT_SECONDS, the time the flight below takes.
            form->delayEnableWidget(card.close, 0.5f);
            if (cardShown || !card.card || !info)
                return;
            if (card.shadow)
                card.shadow->setVisible(false);
            // The flight's target is worked out at the tap, and putAway runs only once the flight
            // is over.
            card.card->runAction(engine::Sequence::create(
                {cardFlight(card.card, info, shift), engine::CallFunc::create(putAway)}));
        });
}

// The first copy goes on the order list and the second on the card. Both marks are tagged and
// hidden, but only the first is recorded, so code walking `marks` changes the order list and not
// the card. `marks` must not be null when the template has an "Img_Sel".
void OrderCardTools::addOrderEntry(Widget* entryTemplate, const std::string& icon, int markTag,
                                   engine::ui::ListView* orderList, engine::ui::ListView* cardList,
                                   float cardScale, std::vector<Widget*>* marks) {
    for (int copy = 0; copy < 2; ++copy) {
        Widget* entry = entryTemplate->clone();
        StationTools::makeTransparent(entry);
        auto* picture =
            dynamic_cast<engine::ui::ImageView*>(Form::getChildWidgetByName(entry, "Img_Icon"));
        // An empty icon leaves the picture that came with the template.
        if (picture && !icon.empty())
            picture->loadTexture(icon);
        Widget* mark = Form::getChildWidgetByName(entry, "Img_Sel");
        if (mark) {
            mark->setTag(markTag);
            mark->setVisible(false);
        }
        if (copy == 0) {
            if (orderList)
                orderList->pushBackCustomItem(entry);
            if (mark)
                marks->push_back(mark);
        } else {
            entry->setScale(cardScale);
            if (cardList)
                cardList->pushBackCustomItem(entry);
        }
    }
}

engine::FiniteTimeAction* OrderCardTools::cardFlight(engine::Node* card, engine::Node* info,
                                                     const engine::Vec2& shift) {
    // MoveTo works in the parent's space, so the world point is converted first. With the panel at
    // (100, 600), a shift of (20, -10) and an unscaled parent whose origin is at (50, 0), the
    // world target (120, 590) becomes (70, 590).
    engine::Vec2 target = lCGTools::toWorldPoint(info) + shift;
    if (card->getParent())
        target = card->getParent()->convertToNodeSpace(target);
    return engine::Spawn::create({engine::MoveTo::create(CARD_FLIGHT_SECONDS, target),
                                  engine::ScaleTo::create(CARD_FLIGHT_SECONDS, 0.0f)});
}

// The returned action lasts 3.5 s: 0.5 s of growing and 3 s of showing. Its last step starts the
// flight as a separate action on the card, so `done` comes at about 4 s, after the returned action
// has ended.
engine::FiniteTimeAction* OrderCardTools::cardShowing(engine::Node* card, engine::Node* shadow,
                                                      engine::Node* info, const engine::Vec2& shift,
                                                      const std::function<void()>& done) {
    // The callbacks run seconds later, so they hold counted references that keep the nodes alive
    // until then. Only the shadow may be null; the card is used unchecked.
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
    auto fly = engine::CallFunc::create([cardRef, infoRef, shift, done] {
        cardRef->runAction(engine::Sequence::create(
            {cardFlight(cardRef.get(), infoRef.get(), shift), engine::CallFunc::create(done)}));
    });
    return engine::Sequence::create({engine::ScaleTo::create(CARD_GROW_SECONDS, 1.0f),
                                     setShadow(true), engine::DelayTime::create(CARD_SHOW_SECONDS),
                                     setShadow(false), fly});
}

BurgerRender* OrderCardTools::addBurgerToHolder(engine::Node* holder, BurgerRender* burger,
                                                bool topBunVisible) {
    if (!holder || !burger)
        return nullptr;
    const engine::Size& size = holder->getContentSize();
    burger->setPosition(size.width * 0.5f * holder->getScaleX(),
                        size.height * 0.5f * holder->getScaleY());
    // One factor serves both directions, so the burger keeps its proportions and a wide one may
    // reach past the holder's sides. A holder 120 high and a burger 300 high give 0.4. A burger
    // without height keeps its own scale, which avoids a division by zero.
    if (burger->getSize().height > 0)
        burger->setScale(size.height / burger->getSize().height);
    holder->addChild(burger);
    burger->setBreadTopVisible(topBunVisible);
    return burger;
}
