// The burger picture: the size and stacking of its pieces, the pixels drawn into its
// texture, the two visibility switches, and the customer's burger of a job in progress.
#include <algorithm>

#include "CharacterFixture.h"
#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/RoleList.h"
#include "Services/Player.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/StrictContent.h"

using characters_test::CharacterTest;

namespace {

struct Pixels {
    engine::Image* image = nullptr;
    explicit Pixels(const BurgerRender* render) : image(render->newImage()) {}
    ~Pixels() {
        if (image != nullptr) {
            image->release();
        }
    }
    // (x, y) in points from the picture's bottom-left corner.
    engine::Color4B at(float x, float y) const {
        engine::Color4B colour(0, 0, 0, 0);
        image->getPixel(static_cast<int>(x), image->getHeight() - 1 - static_cast<int>(y), colour);
        return colour;
    }
};

// The colour in the middle of a picture file.
engine::Color4B pictureCentre(const std::string& path) {
    engine::Image image;
    engine::Color4B colour(0, 0, 0, 0);
    if (image.initWithImageFile(path)) {
        image.getPixel(image.getWidth() / 2, image.getHeight() / 2, colour);
    }
    return colour;
}

std::string accessoryPicture(int accessoryId) {
    Accessory* accessory = ItemList::getInstance()->getAccessoryById(accessoryId);
    return ItemList::getInstance()->getImageById(accessory->Icon.front())->Path;
}

// The colour of the opaque half of a bun picture (the lower half of the bottom bun, the
// upper half of the top bun).
engine::Color4B bunColour(int imageId, bool upperHalf) {
    engine::Image image;
    engine::Color4B colour(0, 0, 0, 0);
    image.initWithImageFile(ItemList::getInstance()->getImageById(imageId)->Path);
    image.getPixel(image.getWidth() / 2,
                   upperHalf ? image.getHeight() / 4 : image.getHeight() * 3 / 4, colour);
    return colour;
}

void expectColour(const engine::Color4B& actual, const engine::Color4B& expected,
                  const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 3) << what;
    EXPECT_NEAR(actual.g, expected.g, 3) << what;
    EXPECT_NEAR(actual.b, expected.b, 3) << what;
    EXPECT_NEAR(actual.a, expected.a, 3) << what;
}

// Pieces of the holder ordered as they are drawn.
std::vector<engine::Node*> pieces(const BurgerRender* render) {
    return render->getHolderSprite()->getChildrenInDrawOrder();
}

class BurgerRenderTest : public CharacterTest {
  protected:
    engine::Size bun() const {
        return engine::Sprite::create(
                   ItemList::getInstance()->getImageById(BurgerRender::IMAGE_ID_BOTTOM_BUN)->Path)
            ->getContentSize();
    }
};

TEST_F(BurgerRenderTest, AnEmptyListGivesBothBunsThirtyPointsApart) {
    BurgerRender* render = BurgerRender::createByIds({});
    ASSERT_NE(render, nullptr);
    const engine::Size b = bun();
    EXPECT_FLOAT_EQ(render->getSize().width, b.width + 50);
    EXPECT_FLOAT_EQ(render->getSize().height, b.height + 30);
    EXPECT_FLOAT_EQ(render->getContentSize().height, b.height + 30);
    EXPECT_EQ(render->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    const std::vector<engine::Node*> drawn = pieces(render);
    ASSERT_EQ(drawn.size(), 3u);
    // Shadow (z 0, hidden), bottom bun (z 1), top bun (z 2).
    EXPECT_EQ(drawn[0]->getLocalZOrder(), 0);
    EXPECT_FALSE(drawn[0]->isVisible());
    EXPECT_EQ(drawn[1]->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(drawn[1]->getPositionY(), b.height / 2);
    EXPECT_EQ(drawn[2]->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(drawn[2]->getPositionY(), b.height / 2 + 30);
    EXPECT_EQ(render->getHolderSprite()->getOpacity(), BurgerRender::LIST_HOLDER_OPACITY);

    Pixels pixels(render);
    const float x = render->getSize().width / 2;
    expectColour(pixels.at(x, b.height / 4), bunColour(BurgerRender::IMAGE_ID_BOTTOM_BUN, false),
                 "bottom bun");
    expectColour(pixels.at(x, b.height / 2 + 30 + b.height / 4),
                 bunColour(BurgerRender::IMAGE_ID_TOP_BUN, true), "top bun");
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(BurgerRenderTest, LayersStackBottomToTopAndAnUnknownIdLeavesAGap) {
    const std::vector<int> ids = {1, 99, 11};
    ASSERT_EQ(ItemList::getInstance()->getAccessoryById(99), nullptr);
    BurgerRender* render = BurgerRender::createByIds(ids);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getDataIds(), ids);
    const engine::Size b = bun();
    EXPECT_FLOAT_EQ(render->getSize().height, b.height + 30 * 4);

    const std::vector<engine::Node*> drawn = pieces(render);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[2]->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(drawn[2]->getPositionY(), b.height / 2);
    EXPECT_EQ(drawn[3]->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(drawn[3]->getPositionY(), b.height / 2 + 60);
    EXPECT_EQ(drawn[4]->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(drawn[4]->getPositionY(), b.height / 2 + 90);
    EXPECT_EQ(static_cast<engine::Sprite*>(drawn[2])->getTexturePath(), accessoryPicture(1));
    EXPECT_EQ(static_cast<engine::Sprite*>(drawn[3])->getTexturePath(), accessoryPicture(11));

    Pixels pixels(render);
    const float x = render->getSize().width / 2;
    expectColour(pixels.at(x, b.height / 2), pictureCentre(accessoryPicture(1)), "layer 0");
    EXPECT_EQ(pixels.at(x, b.height / 2 + 30).a, 0) << "the unknown layer's place is empty";
    expectColour(pixels.at(x, b.height / 2 + 60), pictureCentre(accessoryPicture(11)), "layer 2");
    expectColour(pixels.at(x, b.height / 2 + 90 + b.height / 4),
                 bunColour(BurgerRender::IMAGE_ID_TOP_BUN, true), "top bun");
}

TEST_F(BurgerRenderTest, EveryModelDrawsItsLayersInOrder) {
    for (BurgerModel* model : ItemList::getInstance()->getBurgerModel()) {
        BurgerRender* render = BurgerRender::createByIds(model->Accessory);
        ASSERT_NE(render, nullptr) << model->ID;
        Pixels pixels(render);
        const engine::Size b = bun();
        const float x = render->getSize().width / 2;
        for (size_t i = 0; i < model->Accessory.size(); ++i) {
            expectColour(pixels.at(x, b.height / 2 + 30 * static_cast<float>(i)),
                         pictureCentre(accessoryPicture(model->Accessory[i])),
                         "model " + std::to_string(model->ID) + " layer " + std::to_string(i));
        }
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(BurgerRenderTest, HidingTheTopBunAndShowingTheShadowRedrawsTheSamePicture) {
    BurgerRender* render = BurgerRender::createByIds({21});
    ASSERT_NE(render, nullptr);
    const engine::Size size = render->getSize();
    const engine::Size b = bun();
    const float x = size.width / 2;
    const float topY = b.height / 2 + 30 + b.height / 4;
    EXPECT_GT(Pixels(render).at(x, topY).a, 0);

    render->setBreadTopVisible(false);
    EXPECT_EQ(Pixels(render).at(x, topY).a, 0);
    EXPECT_EQ(render->getSize(), size);

    // The shadow is wider than the bun: its edge shows beside the bun.
    engine::Image shadow;
    ASSERT_TRUE(shadow.initWithImageFile(BurgerRender::BUN_SHADOW_PATH));
    const float shadowX = x - static_cast<float>(shadow.getWidth()) / 2 + 3;
    const float shadowY = b.height / 2 - 10;
    ASSERT_LT(shadowX, x - b.width / 2);
    EXPECT_EQ(Pixels(render).at(shadowX, shadowY).a, 0);
    render->setBreadShadowVisible(true);
    expectColour(Pixels(render).at(shadowX, shadowY), pictureCentre(BurgerRender::BUN_SHADOW_PATH),
                 "shadow");
    render->setBreadTopVisible(true);
    EXPECT_GT(Pixels(render).at(x, topY).a, 0);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(BurgerRenderTest, TheCustomersBurgerNeedsACustomerAndAModel) {
    EXPECT_EQ(BurgerRender::create(), nullptr);
    EXPECT_TRUE(harness().logs().containsFragment("no current customer"));

    RoleArmature* customer = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1.1f);
    ASSERT_NE(customer, nullptr);
    plainScene()->addChild(customer);
    Player::getInstance()->setCurrentCustomer(customer);
    customer->setBurgerModelID(404);
    EXPECT_EQ(BurgerRender::create(), nullptr);
    EXPECT_TRUE(harness().logs().containsFragment("burger model 404 does not exist"));

    customer->setBurgerModelID(4);
    BurgerRender* render = BurgerRender::create();
    ASSERT_NE(render, nullptr);
    const BurgerModel* model = ItemList::getInstance()->getBurgerModelById(4);
    EXPECT_EQ(render->getBurgerModel(), model);
    EXPECT_EQ(render->getDataIds(), model->Accessory);
    // The holder's own picture is not shown; its pieces are.
    EXPECT_EQ(render->getHolderSprite()->getOpacity(), 0);
    EXPECT_FALSE(render->getHolderSprite()->isCascadeOpacityEnabled());
    EXPECT_EQ(pieces(render).size(), 3 + model->Accessory.size());
    Pixels pixels(render);
    expectColour(pixels.at(render->getSize().width / 2, bun().height / 2),
                 pictureCentre(accessoryPicture(model->Accessory.front())), "first layer");
}

TEST_F(BurgerRenderTest, ARenderIsANodeThatScalesAsOnePicture) {
    BurgerRender* render = BurgerRender::createByIds({1, 12});
    plainScene()->addChild(render);
    render->setPosition(480, 320);
    render->setScale(0.5f);
    step();
    engine::Rect box = render->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, render->getSize().width / 2);
    EXPECT_FLOAT_EQ(box.size.height, render->getSize().height / 2);
    EXPECT_FLOAT_EQ(box.getMidX(), 480);
}

}  // namespace
