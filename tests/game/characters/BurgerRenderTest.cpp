// The burger picture: the size and stacking of its pieces, the pixels drawn into its
// texture, the two visibility switches, and the customer's burger of a job in progress.
#include <algorithm>

#include "CharacterFixture.h"
#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/RoleList.h"
#include "Services/Player.h"
#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/StrictContent.h"
#include "engine/TextureCache.h"

using characters_test::CharacterTest;

namespace {

// Owns the read-back of a burger and releases it when it goes out of scope, so each image needs a
// single owner. Asking for the image makes the burger draw whatever is still pending, which is why
// constructing one of these is what moves the draw counts in the tests below.
struct Pixels {
    engine::Image* image = nullptr;
    explicit Pixels(const BurgerRender* render) : image(render->newImage()) {}
    ~Pixels() {
        if (image != nullptr) {
            image->release();
        }
    }
    // Reads a burger's pixels once and lets them go: what makes it draw.
    static void readOnce(const BurgerRender* render) { Pixels read(render); }
    // Returns a copy, because in a call such as Pixels(render).bytes() the image is released when
    // the statement ends.
    std::vector<uint8_t> bytes() const {
        return std::vector<uint8_t>(image->getData(), image->getData() + image->getDataLen());
    }
    // (x, y) in points from the picture's bottom-left corner.
    engine::Color4B at(float x, float y) const {
        engine::Color4B colour(0, 0, 0, 0);
        // Image rows count from the top, so y is turned over: in a picture 100 high, y 0 reads row
        // 99 and y 25 reads row 74. Fractions are cut off.
        image->getPixel(static_cast<int>(x), image->getHeight() - 1 - static_cast<int>(y), colour);
        return colour;
    }
};

// The colour in the middle of a picture file.
engine::Color4B pictureCentre(const std::string& path) {
    engine::Image image;
    engine::Color4B colour(0, 0, 0, 0);
    // A file that cannot be read gives transparent black.
    if (image.initWithImageFile(path)) {
        image.getPixel(image.getWidth() / 2, image.getHeight() / 2, colour);
    }
    return colour;
}

// Goes from the accessory to its first icon and on to that image's path without checks, so the id
// must be in the tables; the unknown 99 below is never passed here.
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
    // Rows count from the top: for a bun 80 high this is row 20 for the upper half and row 60 for
    // the lower.
    image.getPixel(image.getWidth() / 2,
                   upperHalf ? image.getHeight() / 4 : image.getHeight() * 3 / 4, colour);
    return colour;
}

void expectColour(const engine::Color4B& actual, const engine::Color4B& expected,
                  const std::string& what) {
    // Each channel may be off by 3, room for rounding in drawing and reading back: 200 accepts 197
    // to 203.
    EXPECT_NEAR(actual.r, expected.r, 3) << what;
    EXPECT_NEAR(actual.g, expected.g, 3) << what;
    EXPECT_NEAR(actual.b, expected.b, 3) << what;
    EXPECT_NEAR(actual.a, expected.a, 3) << what;
}

// Pieces of the holder ordered as they are drawn.
std::vector<engine::Node*> pieces(const BurgerRender* render) {
    // The tests index this list: shadow at 0, bottom bun at 1, the known fillings from 2, the top
    // bun last.
    return render->getHolderSprite()->getChildrenInDrawOrder();
}

class BurgerRenderTest : public CharacterTest {
  protected:
    // Measured from the picture, so expected positions follow the art. Filling i is centred at
    // half this height + 30 * i.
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
    // One step of 30 is added even with no filling, which keeps the top bun clear of the bottom
    // one.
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
    // With a bun 80 high the samples lie at y 20, in the lower half of the bottom bun, and at y 40
    // + 30 + 20 = 90, in the upper half of the top bun. Those are the halves where the pictures
    // are opaque.
    expectColour(pixels.at(x, b.height / 4), bunColour(BurgerRender::IMAGE_ID_BOTTOM_BUN, false),
                 "bottom bun");
    expectColour(pixels.at(x, b.height / 2 + 30 + b.height / 4),
                 bunColour(BurgerRender::IMAGE_ID_TOP_BUN, true), "top bun");
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(BurgerRenderTest, LayersStackBottomToTopAndAnUnknownIdLeavesAGap) {
    // The unknown id stands between two known ones, so a filling that slid into its place would be
    // noticed.
    const std::vector<int> ids = {1, 99, 11};
    ASSERT_EQ(ItemList::getInstance()->getAccessoryById(99), nullptr);
    BurgerRender* render = BurgerRender::createByIds(ids);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getDataIds(), ids);
    const engine::Size b = bun();
    // The unknown id still takes its step: three ids give four steps of 30.
    EXPECT_FLOAT_EQ(render->getSize().height, b.height + 30 * 4);

    const std::vector<engine::Node*> drawn = pieces(render);
    // Five pieces, not six: the shadow, two buns and the two known fillings.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[2]->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(drawn[2]->getPositionY(), b.height / 2);
    // Filling i has z 2 + i and sits 30 * i above the bottom bun's centre, so id 11 at index 2
    // gets z 4 and 60. The top bun follows at z 5 and 90.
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
            // Each filling's centre must stay uncovered by the pieces drawn after it, which sit at
            // least 30 points higher, so the colour there tells which filling has step i.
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
    // Zero alpha shows that the redraw starts from an empty texture; otherwise the bun drawn
    // before would remain.
    EXPECT_EQ(Pixels(render).at(x, topY).a, 0);
    // The size must hold, or the points worked out above would no longer fit the picture.
    EXPECT_EQ(render->getSize(), size);

    // The shadow is wider than the bun: its edge shows beside the bun.
    engine::Image shadow;
    ASSERT_TRUE(shadow.initWithImageFile(BurgerRender::BUN_SHADOW_PATH));
    // Three points inside the shadow's left edge: with x at 100 and a shadow 160 wide, 100 - 80 +
    // 3 = 23.
    const float shadowX = x - static_cast<float>(shadow.getWidth()) / 2 + 3;
    const float shadowY = b.height / 2 - 10;
    // The point has to lie left of the bun, or the bun's own pixels would be read in place of the
    // shadow's.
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
    // Has to run before setCurrentCustomer below, while the player still has no customer.
    EXPECT_EQ(BurgerRender::create(), nullptr);
    EXPECT_TRUE(harness().logs().containsFragment("no current customer"));

    RoleArmature* customer = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1.1f);
    ASSERT_NE(customer, nullptr);
    plainScene()->addChild(customer);
    Player::getInstance()->setCurrentCustomer(customer);
    // Now the customer is there but the model is not, and this refusal has its own log text.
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
    // Cascading is off so that the holder's opacity of 0 is not passed on to the pieces.
    EXPECT_FALSE(render->getHolderSprite()->isCascadeOpacityEnabled());
    // The shadow and two buns, plus one piece for each filling; this holds only while every id in
    // model 4 is known.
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
    // The anchor is the middle, so scaling leaves the centre at the position that was set.
    EXPECT_FLOAT_EQ(box.getMidX(), 480);
}

// --- Pixels drawn when needed, and kept pictures ------------------------------------------

class KeptPictureTest : public BurgerRenderTest {
  protected:
    // Kept pictures are shared by all burgers and outlive a test. One left by an earlier test
    // would save a draw and upset the counts, so each test starts with none.
    void SetUp() override {
        BurgerRenderTest::SetUp();
        BurgerRender::purgeKeptPictures();
    }
    // A running total that purging does not reset, so the tests compare it with a value taken
    // beforehand.
    static uint64_t draws() { return BurgerRender::getPiecewiseDraws(); }
    // The order is part of the burger: 1, 21, 12 counts as another one.
    const std::vector<int> ids_ = {1, 12, 21};
};

TEST_F(KeptPictureTest, PiecesAreDrawnOnlyWhenThePixelsAreNeededAndOnceForTheSameBurger) {
    const uint64_t before = draws();
    BurgerRender* first = BurgerRender::createByIds(ids_);
    BurgerRender* second = BurgerRender::createByIds(ids_);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // As the order card does: the top bun switched after it is made.
    first->setBreadTopVisible(true);
    EXPECT_EQ(draws(), before) << "made and switched, never drawn";

    // The first read draws the pieces; the second burger, a separate render of the same list, then
    // takes the kept pixels, so the total rises by one for both.
    const std::vector<uint8_t> drawn = Pixels(first).bytes();
    EXPECT_EQ(draws(), before + 1);
    EXPECT_EQ(Pixels(second).bytes(), drawn) << "the kept picture, copied";
    EXPECT_EQ(draws(), before + 1);

    // Drawn again from scratch, the same pixels as the copy.
    BurgerRender::purgeKeptPictures();
    // With nothing kept, a new burger has to draw for itself, and the result must match the copy
    // byte for byte.
    EXPECT_EQ(Pixels(BurgerRender::createByIds(ids_)).bytes(), drawn);
    EXPECT_EQ(draws(), before + 2);
}

TEST_F(KeptPictureTest, EveryDifferenceShownHasItsOwnPicture) {
    const std::vector<uint8_t> plain = Pixels(BurgerRender::createByIds(ids_)).bytes();
    // Each case differs from the plain burger in one respect, so a picture kept without regard to
    // that respect would be handed out wrongly and fail.
    struct Case {
        const char* what;
        std::vector<int> ids;
        bool topVisible;
        bool shadowVisible;
    };
    const Case cases[] = {
        {"other fillings", {1, 21, 12}, true, false},
        {"top bun hidden", ids_, false, false},
        {"shadow shown", ids_, true, true},
    };
    for (const Case& c : cases) {
        BurgerRender* render = BurgerRender::createByIds(c.ids);
        render->setBreadTopVisible(c.topVisible);
        render->setBreadShadowVisible(c.shadowVisible);
        // Taken after the switches, which draw nothing by themselves; the read that follows must
        // then draw exactly once.
        const uint64_t before = draws();
        EXPECT_NE(Pixels(render).bytes(), plain) << c.what;
        EXPECT_EQ(draws(), before + 1) << c.what;
        // Switched back, it shows the plain burger's kept picture.
        render->setBreadTopVisible(true);
        render->setBreadShadowVisible(false);
        // Compares two truth values: the cases with the plain fillings must match the plain pixels
        // again, while the reordered one must still differ.
        EXPECT_EQ(c.ids == ids_, Pixels(render).bytes() == plain) << c.what;
    }
}

TEST_F(KeptPictureTest, WhatIsDrawnIntoOneBurgerStaysInThatOne) {
    BurgerRender* plainRender = BurgerRender::createByIds(ids_);
    Pixels plainPixels(plainRender);
    const std::vector<uint8_t> plain = plainPixels.bytes();
    ASSERT_EQ(plainPixels.at(2, 2).a, 0) << "the corner beside the bottom bun is empty";

    // A mark in that corner lands on top of the pieces, not under a later redraw.
    BurgerRender* marked = BurgerRender::createByIds(ids_);
    // Six points square from the bottom-left corner, so it covers the point (2, 2).
    engine::LayerColor* mark = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 6, 6);
    marked->begin();
    marked->visitNode(mark);
    marked->end();
    Pixels markedPixels(marked);
    expectColour(markedPixels.at(2, 2), engine::Color4B(255, 0, 0, 255), "the mark");
    // The burger had not been drawn when the mark was made, so its pieces had to be drawn first
    // for both to show.
    expectColour(markedPixels.at(marked->getSize().width / 2, bun().height / 2),
                 pictureCentre(accessoryPicture(ids_.front())), "the first filling");

    BurgerRender* cleared = BurgerRender::createByIds(ids_);
    // Clearing counts as drawing into the burger: its pieces were not drawn before, and the read
    // that follows must not bring them in.
    cleared->clear(0, 0, 0, 0);
    const std::vector<uint8_t> empty = Pixels(cleared).bytes();
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](uint8_t v) { return v == 0; }));

    // If the mark or the clearing had reached the kept picture, this new burger of the same list
    // would show it.
    EXPECT_EQ(Pixels(BurgerRender::createByIds(ids_)).bytes(), plain);
}

TEST_F(KeptPictureTest, OnlyTheLastFewPicturesAreKept) {
    // One burger more than are kept, each with other fillings.
    std::vector<std::vector<int>> burgers;
    // The <= makes one burger more than the limit. The last id is i, so no two lists are equal:
    // {1, 11, 21, 0}, {1, 12, 21, 1}, {1, 11, 21, 2}.
    for (size_t i = 0; i <= BurgerRender::MAX_KEPT_PICTURES; ++i)
        burgers.push_back({1, static_cast<int>(11 + i % 2), 21, static_cast<int>(i)});
    for (const std::vector<int>& ids : burgers)
        Pixels::readOnce(BurgerRender::createByIds(ids));
    uint64_t before = draws();
    // The latest is asked for before the oldest, because drawing the oldest again adds a picture
    // and could push another out.
    Pixels::readOnce(BurgerRender::createByIds(burgers.back()));
    EXPECT_EQ(draws(), before) << "the latest is kept";
    Pixels::readOnce(BurgerRender::createByIds(burgers.front()));
    EXPECT_EQ(draws(), before + 1) << "the oldest was let go";
}

TEST_F(KeptPictureTest, VisiblePixelsCountWhatTheReadBackShows) {
    BurgerRender* render = BurgerRender::createByIds(ids_);
    const int width = static_cast<int>(render->getSize().width);
    const int height = static_cast<int>(render->getSize().height);
    // A separate count to compare with: pixels whose alpha is not 0 in the first w columns and h
    // rows, rows from the top. Alpha is the fourth byte of a pixel, so in an image 200 wide pixel
    // (5, 2) has it at (2 * 200 + 5) * 4 + 3 = 1623.
    auto counted = [&](int w, int h) {
        Pixels pixels(render);
        long visible = 0;
        for (int y = 0; y < std::min(h, pixels.image->getHeight()); ++y) {
            for (int x = 0; x < std::min(w, pixels.image->getWidth()); ++x)
                visible +=
                    pixels.image->getData()[(size_t(y) * pixels.image->getWidth() + x) * 4 + 3] !=
                    0;
        }
        return visible;
    };
    // Never drawn yet: the count draws the pieces first.
    const long whole = render->visiblePixels(width, height);
    // Keeps the comparison below from passing on an empty picture. The burger's own count also has
    // to come before counted, whose read-back would draw the pieces itself.
    EXPECT_GT(whole, width * height / 4);
    EXPECT_EQ(whole, counted(width, height));
    EXPECT_EQ(render->visiblePixels(width / 2, height / 3), counted(width / 2, height / 3));
    EXPECT_EQ(render->visiblePixels(width + 40, height + 40), whole) << "clamped to the texture";

    // A bite as the treat takes one: a transparent circle that replaces what it covers.
    engine::DrawNode* bite = engine::DrawNode::create();
    bite->drawSolidCircle(engine::Vec2(0, 0), 30, 0, 24, engine::Color4B(0, 0, 0, 0));
    // Without blending, the transparent colour overwrites what lies there; ordinary alpha blending
    // would leave the picture as it was.
    bite->setBlendFunc(engine::BlendFunc::DISABLE);
    // Centred on the first filling, so the circle covers visible pixels and the count has to fall.
    bite->setPosition(width / 2.f, bun().height / 2);
    render->begin();
    render->visitNode(bite);
    render->end();
    EXPECT_LT(render->visiblePixels(width, height), whole);
    // The count must follow the bite and not repeat the figure found earlier.
    EXPECT_EQ(render->visiblePixels(width, height), counted(width, height));
    render->clear(0, 0, 0, 0);
    EXPECT_EQ(render->visiblePixels(width, height), 0);
}

TEST_F(KeptPictureTest, APieceReadAgainDrawsTheBurgerAgain) {
    Pixels::readOnce(BurgerRender::createByIds(ids_));
    // Done after the first read, so the finished picture was kept but the textures of its pieces
    // are gone. Once they are loaded again, the kept picture no longer counts as current.
    engine::TextureCache::getInstance()->removeAllTextures();
    const uint64_t before = draws();
    Pixels::readOnce(BurgerRender::createByIds(ids_));
    EXPECT_EQ(draws(), before + 1);
}

TEST_F(KeptPictureTest, AFrameShowingTheBurgerDrawsItsPieces) {
    BurgerRender* render = BurgerRender::createByIds(ids_);
    const engine::Size size = render->getSize();
    // The anchor is the middle, so this puts the burger's bottom-left corner on the frame's, and a
    // point in the burger is the same point in the frame.
    render->setPosition(size.width / 2, size.height / 2);
    engine::RenderTexture* frame =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    ASSERT_NE(frame, nullptr);
    const uint64_t before = draws();
    frame->beginWithClear(0, 0, 0, 0);
    frame->visitNode(render);
    frame->end();
    // Visiting the burger is enough to draw its pieces, with no read-back of the burger itself.
    EXPECT_EQ(draws(), before + 1);

    engine::Image* image = frame->newImage();
    ASSERT_NE(image, nullptr);
    engine::Color4B colour(0, 0, 0, 0);
    image->getPixel(static_cast<int>(size.width / 2),
                    image->getHeight() - 1 - static_cast<int>(bun().height / 2), colour);
    // Released by hand, since Pixels takes only a burger; the colour was copied out before.
    image->release();
    expectColour(colour, pictureCentre(accessoryPicture(ids_.front())), "the first filling");
}

}  // namespace
