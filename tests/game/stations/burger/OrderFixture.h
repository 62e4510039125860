// The set-up of the frying, topping, box and snack tests: a station's game plus a customer
// whose order the station prepares, and readings of the stock and the pictures.
#pragma once

#include <string>

#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/RoleList.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "Services/Permission.h"
#include "Services/Player.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/stations/StationFixture.h"

class OrderFixture : public StationFixture {
  protected:
    // The layers and burger models of the sample content that the orders here ask for.
    static constexpr int BEEF = 1;
    static constexpr int CHICKEN = 2;
    static constexpr int LETTUCE = 11;
    static constexpr int TOMATO = 12;
    static constexpr int CHEESE = 21;
    static constexpr int FRIED_EGG = 22;
    // Model 1: beef, lettuce, cheese. Model 2: beef twice, tomato, fried egg. Model 3: one
    // chicken patty.
    static constexpr int MODEL_CLASSIC = 1;
    static constexpr int MODEL_DOUBLE_BEEF = 2;
    static constexpr int MODEL_CHICKEN = 3;

    void TearDown() override {
        Player::getInstance()->reset();
        customer_.reset();
        StationFixture::TearDown();
    }

    // A customer ordering `burgerModel` with `snack`, made the current customer.
    RoleArmature* orderFrom(int burgerModel, int snack = 1, int pathIn = 1) {
        customer_ = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1.0f);
        if (!customer_)
            return nullptr;
        customer_->setBurgerModelID(burgerModel);
        customer_->setSnacksID(snack);
        customer_->setPathIn(pathIn);
        customer_->setPathBack(pathIn + 1);
        Player::getInstance()->setCurrentCustomer(customer_.get());
        return customer_.get();
    }

    static int stock(int accessoryId) {
        Accessory* accessory = ItemList::getInstance()->getAccessoryById(accessoryId);
        return accessory ? Permission::getInstance()->getItemCount(accessory->Key) : -1;
    }
    static void setStock(int accessoryId, int count) {
        Accessory* accessory = ItemList::getInstance()->getAccessoryById(accessoryId);
        if (accessory)
            Permission::getInstance()->setItemCount(accessory->Key, count);
    }
    // The picture path of entry `index` of the accessory's icon list.
    static std::string icon(int accessoryId, size_t index) {
        Accessory* accessory = ItemList::getInstance()->getAccessoryById(accessoryId);
        if (!accessory || index >= accessory->Icon.size())
            return "";
        Images* image = ItemList::getInstance()->getImageById(accessory->Icon[index]);
        return image ? image->Path : "";
    }
    static std::string pictureOf(engine::Node* node) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(node);
        return image ? image->getTextureFile() : "";
    }

    engine::RefPtr<RoleArmature> customer_;
};
