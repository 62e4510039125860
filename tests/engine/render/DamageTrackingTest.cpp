// A renderer that draws only what changed since its last frame: every change shows exactly
// as on a frame drawn whole, an unchanged frame is reported as such, and what lies under an
// opaque layer over the whole target costs nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/headless/Harness.h"
#include "render/PictureMemory.h"

using namespace engine;

namespace {

constexpr int W = 96;
constexpr int H = 64;

Texture2D* checker(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t((x / 2 + y / 2) % 2 ? 220 : 30);
            p[2] = uint8_t(y * 255 / (h - 1));
            p[3] = uint8_t(140 + (x * 115) / (w - 1));
        }
    }
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();
    return texture;
}

// A picture of colour stripes, opaque but for its first texel.
Texture2D* solid(int w, int h, uint8_t cornerAlpha) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 200);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t((i / 4) % size_t(w) * 20);
        rgba[i + 1] = uint8_t((i / 4) / size_t(w) * 30);
        rgba[i + 3] = 255;
    }
    rgba[3] = cornerAlpha;
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();
    return texture;
}

// A node painting a square through its own drawing code, counting how often it paints.
class PaintCounter : public Node {
  public:
    static PaintCounter* create(float side) {
        auto* node = new PaintCounter();
        node->init();
        node->setContentSize(Size(side, side));
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform& transform) override {
        const Rect box(Vec2(0, 0), getContentSize());
        renderer.drawCustom({1}, renderer.deviceBox(transform, box, 0),
                            BlendFunc::ALPHA_PREMULTIPLIED, [this, &renderer, transform, box] {
                                ++paints;
                                renderer.fillRect(transform, box, Color4B(0, 160, 0, 255));
                            });
    }
    int paints = 0;
};

// One frame of the tree as the window draws it.
void drawFrame(Renderer& renderer, Node* root) {
    renderer.beginFrame();
    renderer.clear(Color4B(0, 0, 0, 255));
    renderer.drawNode(root);
    renderer.endFrame();
}

bool samePixels(Renderer& a, Renderer& b) {
    Image* x = a.newImage();
    Image* y = b.newImage();
    const bool same = x->getDataLen() == y->getDataLen() &&
                      std::memcmp(x->getData(), y->getData(), x->getDataLen()) == 0;
    x->release();
    y->release();
    return same;
}

long long damagedArea(const Renderer& renderer) {
    long long area = 0;
    for (const auto& box : renderer.getDamage())
        area += (long long)box.w * box.h;
    return area;
}

class DamageTrackingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sprites_.clear();
        texture_ = checker(12, 10);
        root_ = Node::create();
        root_->addChild(LayerColor::create(Color4B(200, 230, 250, 255), W, H));
        for (int i = 0; i < 3; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture_.get());
            sprite->setPosition(20.3f + 25 * i, 30.6f);
            sprite->setRotation(10.0f * i);
            sprite->setScale(1.3f);
            root_->addChild(sprite, i);
            sprites_.push_back(sprite);
        }
    }
    // The tracked frame after `change` equals a frame drawn whole by a fresh renderer.
    void expectSameAsWhole(Renderer& tracked, const char* what) {
        drawFrame(tracked, root_.get());
        Renderer whole(W, H);
        whole.setDamageTracking(true);
        drawFrame(whole, root_.get());
        EXPECT_TRUE(samePixels(tracked, whole)) << what;
    }
    // A frame, then one with a sprite moved and another fainter.
    void drawChangedUnder(Renderer& tracked) {
        drawFrame(tracked, root_.get());
        sprites_[0]->setPosition(50, 40);
        sprites_[1]->setOpacity(10);
        drawFrame(tracked, root_.get());
    }
    // With a cover over the changing sprites in place: whether the frame changed is what the
    // cover leaves visible, and the tracked frame still equals a whole one.
    void expectCoverVerdict(bool hides, const char* what) {
        Renderer tracked(W, H);
        tracked.setDamageTracking(true);
        drawChangedUnder(tracked);
        EXPECT_EQ(tracked.frameChanged(), !hides) << what;
        expectSameAsWhole(tracked, what);
    }
    headless::Harness harness_{Size(W, H)};
    RefPtr<Texture2D> texture_;
    RefPtr<Node> root_;
    std::vector<Sprite*> sprites_;
};

TEST_F(DamageTrackingTest, EveryChangeShowsAsOnAWholeFrameAndOnlyItsPlaceIsDrawn) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Sprite*>&)> change;
    };
    const std::vector<Case> cases = {
        {"moved", [](auto& s) { s[0]->setPosition(24.8f, 28.1f); }},
        {"turned", [](auto& s) { s[1]->setRotation(33); }},
        {"scaled", [](auto& s) { s[2]->setScale(0.8f); }},
        {"opacity", [](auto& s) { s[1]->setOpacity(70); }},
        {"colour", [](auto& s) { s[0]->setColor(Color3B(255, 60, 0)); }},
        {"hidden", [](auto& s) { s[2]->setVisible(false); }},
        {"brought to the front", [](auto& s) { s[0]->setLocalZOrder(9); }},
        {"removed", [](auto& s) { s[1]->removeFromParent(); }},
        {"picture region", [](auto& s) { s[2]->setTextureRect(Rect(2, 1, 6, 7)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Renderer tracked(W, H);
        tracked.setDamageTracking(true);
        drawFrame(tracked, root_.get());
        drawFrame(tracked, root_.get());
        c.change(sprites_);
        expectSameAsWhole(tracked, c.name);
        EXPECT_TRUE(tracked.frameChanged());
        EXPECT_GT(damagedArea(tracked), 0);
        EXPECT_LT(damagedArea(tracked), W * H);
        // The frame after it has nothing new.
        expectSameAsWhole(tracked, "next frame");
    }
}

TEST_F(DamageTrackingTest, AnUnchangedFrameDrawsNothingAndSaysSo) {
    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    drawFrame(tracked, root_.get());
    EXPECT_TRUE(tracked.frameChanged());
    EXPECT_EQ(damagedArea(tracked), W * H);
    drawFrame(tracked, root_.get());
    EXPECT_FALSE(tracked.frameChanged());
    EXPECT_TRUE(tracked.getDamage().empty());
}

TEST_F(DamageTrackingTest, ChangesUnderAnOpaqueWholeTargetLayerChangeNothing) {
    root_->addChild(LayerColor::create(Color4B(10, 20, 30, 255), W, H), 20);
    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    drawChangedUnder(tracked);
    EXPECT_FALSE(tracked.frameChanged());
}

// A picture over the whole target hides what is under it only when every pixel it draws
// is opaque: any see-through texel, part opacity or a turn lets the change show.
TEST_F(DamageTrackingTest, OnlyAnOpaqueUprightPictureOverTheWholeTargetHidesChangesUnderIt) {
    struct Case {
        const char* what;
        uint8_t cornerAlpha;
        uint8_t opacity;
        float rotation;
        float scale;
        bool hides;
    };
    const Case cases[] = {
        {"opaque and upright", 255, 255, 0, 1, true},
        {"opaque, scaled past the target", 255, 255, 0, 1.5f, true},
        {"one see-through texel", 254, 255, 0, 1, false},
        {"drawn at part opacity", 255, 254, 0, 1, false},
        {"turned", 255, 255, 5, 1.5f, false},
        {"short of the changes", 255, 255, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        RefPtr<Texture2D> texture(solid(W, H, c.cornerAlpha));
        Sprite* cover = Sprite::createWithTexture(texture.get());
        cover->setPosition(W / 2.0f, H / 2.0f);
        cover->setOpacity(c.opacity);
        cover->setRotation(c.rotation);
        cover->setScale(c.scale);
        root_->addChild(cover, 20);
        expectCoverVerdict(c.hides, c.what);
    }
}

// An opaque panel over part of the target hides the changes wholly under it, and only
// those: a see-through, turned or short panel lets them show. The sprites that change
// (see drawChangedUnder) lie within x 10..60, y 20..50.
TEST_F(DamageTrackingTest, AnOpaquePanelOverPartOfTheTargetHidesWhatIsWhollyUnderIt) {
    struct Case {
        const char* what;
        bool picture;
        uint8_t cornerAlpha;
        uint8_t opacity;
        Rect panel;
        float rotation;
        bool hides;
    };
    const Case cases[] = {
        {"opaque colour panel", false, 255, 255, Rect(4, 14, 62, 40), 0, true},
        {"opaque picture panel", true, 255, 255, Rect(4, 14, 62, 40), 0, true},
        {"edges between pixels", true, 255, 255, Rect(4.5f, 14.25f, 61.7f, 39.6f), 0, true},
        {"picture with one see-through texel", true, 254, 255, Rect(4, 14, 62, 40), 0, false},
        {"colour panel at part opacity", false, 255, 254, Rect(4, 14, 62, 40), 0, false},
        {"picture panel at part opacity", true, 255, 254, Rect(4, 14, 62, 40), 0, false},
        {"turned panel", true, 255, 255, Rect(4, 14, 62, 40), 3, false},
        {"edge half a pixel into a change's reach", false, 255, 255, Rect(10.5f, 14, 55.5f, 40), 0,
         false},
        {"edge through a change", false, 255, 255, Rect(4, 14, 40, 40), 0, false},
        {"panel short of a change", true, 255, 255, Rect(12, 14, 54, 40), 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Node* panel = nullptr;
        RefPtr<Texture2D> texture(
            solid(int(c.panel.size.width), int(c.panel.size.height), c.cornerAlpha));
        if (c.picture) {
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            sprite->setScaleX(c.panel.size.width / float(texture->getPixelsWide()));
            sprite->setScaleY(c.panel.size.height / float(texture->getPixelsHigh()));
            panel = sprite;
        } else {
            panel = LayerColor::create(Color4B(90, 60, 30, 255), c.panel.size.width,
                                       c.panel.size.height);
            panel->setIgnoreAnchorPointForPosition(false);
        }
        panel->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->setPosition(c.panel.getMidX(), c.panel.getMidY());
        panel->setOpacity(c.opacity);
        panel->setRotation(c.rotation);
        root_->addChild(panel, 20);
        expectCoverVerdict(c.hides, c.what);
    }
}

// Where a change lies wholly on an opaque panel, what is under the panel is not painted
// again; beside the panel it is.
TEST_F(DamageTrackingTest, WhatAPanelHidesIsNotPaintedForAChangeOnIt) {
    struct Case {
        const char* what;
        Vec2 blinkerAt;
        bool paintsUnder;
    };
    const Case cases[] = {
        {"change on the panel", Vec2(20, 30), false},
        {"change beside the panel", Vec2(45, 30), true},
    };
    for (const Case& c : cases) {
        SetUp();
        PaintCounter* under = PaintCounter::create(40);
        under->setPosition(8, 12);
        root_->addChild(under, 10);
        LayerColor* panel = LayerColor::create(Color4B(90, 60, 30, 255), 40, 44);
        panel->setPosition(4, 10);
        root_->addChild(panel, 20);
        LayerColor* blinker = LayerColor::create(Color4B(255, 0, 0, 255), 6, 6);
        blinker->setPosition(c.blinkerAt);
        root_->addChild(blinker, 30);
        Renderer tracked(W, H);
        tracked.setDamageTracking(true);
        drawFrame(tracked, root_.get());
        const int paints = under->paints;
        ASSERT_GT(paints, 0);
        blinker->setColor(Color3B(0, 0, 255));
        drawFrame(tracked, root_.get());
        EXPECT_TRUE(tracked.frameChanged()) << c.what;
        EXPECT_EQ(under->paints > paints, c.paintsUnder) << c.what;
        expectSameAsWhole(tracked, c.what);
    }
}

// A picture drawn the same way twice is kept resampled; redrawn from that copy under a
// change over it, it shows as drawn afresh, whether the copy was cut down to its visible
// pixels, kept without alpha or is a background's.
TEST_F(DamageTrackingTest, PicturesRedrawnFromTheirKeptCopiesShowAsDrawnAfresh) {
    struct Case {
        const char* what;
        bool opaque;
        Size size;
        float rotation;
        float scale;
    };
    const Case cases[] = {
        {"turned, see-through", false, Size(12, 10), 10, 2.1f},
        {"opaque, scaled", true, Size(12, 10), 0, 2.3f},
        {"opaque, turned", true, Size(12, 10), 20, 2.2f},
        {"background past the target", true, Size(W, H), 0, 1.3f},
    };
    for (const Case& c : cases) {
        SetUp();
        RefPtr<Texture2D> texture(c.opaque ? solid(int(c.size.width), int(c.size.height), 255)
                                           : checker(int(c.size.width), int(c.size.height)));
        Sprite* picture = Sprite::createWithTexture(texture.get());
        picture->setPosition(W / 2.0f + 0.3f, H / 2.0f + 0.6f);
        picture->setRotation(c.rotation);
        picture->setScale(c.scale);
        root_->addChild(picture, 20);
        LayerColor* veil = LayerColor::create(Color4B(255, 0, 0, 128), 9, 7);
        veil->setPosition(W / 2.0f - 4, H / 2.0f - 3);
        root_->addChild(veil, 30);
        Renderer tracked(W, H);
        tracked.setDamageTracking(true);
        drawFrame(tracked, root_.get());
        tracked.invalidate();
        drawFrame(tracked, root_.get());
        veil->setColor(Color3B(0, 0, 255));
        drawFrame(tracked, root_.get());
        ASSERT_TRUE(tracked.frameChanged()) << c.what;
        EXPECT_LT(damagedArea(tracked), W * H) << c.what;
        expectSameAsWhole(tracked, c.what);
    }
}

TEST_F(DamageTrackingTest, DrawingIntoTheTargetBetweenFramesMakesTheNextOneWhole) {
    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    drawFrame(tracked, root_.get());
    tracked.fillRect(AffineTransform(), Rect(0, 0, 30, 30), Color4B(255, 0, 0, 255));
    drawFrame(tracked, root_.get());
    EXPECT_EQ(damagedArea(tracked), W * H);
    expectSameAsWhole(tracked, "after a direct draw");
}

TEST_F(DamageTrackingTest, BeyondTheSharedBudgetPicturesAreFilteredEachTimeAndStillMatch) {
    PictureMemory& memory = PictureMemory::get();
    const size_t budget = memory.getBudgetBytes();
    memory.setBudgetBytes(0);
    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    drawFrame(tracked, root_.get());
    sprites_[0]->setRotation(40);
    expectSameAsWhole(tracked, "without kept copies");
    EXPECT_EQ(memory.getDrawnBytes(), 0u);
    memory.setBudgetBytes(budget);
    sprites_[0]->setRotation(45);
    expectSameAsWhole(tracked, "with kept copies");
    // A copy is kept from the second draw of the same picture on.
    tracked.invalidate();
    expectSameAsWhole(tracked, "drawn again");
    EXPECT_GT(memory.getDrawnBytes(), 0u);
    EXPECT_LE(memory.getDrawnBytes(), budget);
}

// When the screen's pictures need more than the budget, the copies that fit stay and the
// rest is resampled, rather than the copies taking turns (which resamples them all).
TEST_F(DamageTrackingTest, PastTheBudgetTheCopiesOnTheScreenStay) {
    PictureMemory& memory = PictureMemory::get();
    const size_t budget = memory.getBudgetBytes();
    const size_t before = memory.getDrawnBytes();
    for (size_t i = 0; i < sprites_.size(); ++i)
        sprites_[i]->setScale(1.3f + 0.6f * float(i));
    auto drawWhole = [&](Renderer& renderer) {
        renderer.invalidate();
        drawFrame(renderer, root_.get());
    };
    // What all three copies take, then room for less: the two larger fit, not the third.
    size_t all = 0;
    {
        Renderer probe(W, H);
        probe.setDamageTracking(true);
        drawWhole(probe);
        drawWhole(probe);
        all = memory.getDrawnBytes() - before;
    }
    ASSERT_GT(all, 0u);
    memory.setBudgetBytes(before + all * 9 / 10);
    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    std::vector<size_t> kept;
    for (int frame = 0; frame < 8; ++frame) {
        drawWhole(tracked);
        kept.push_back(memory.getDrawnBytes() - before);
    }
    memory.setBudgetBytes(budget);
    for (size_t frame = 2; frame < kept.size(); ++frame) {
        EXPECT_GT(kept[frame], 0u);
        EXPECT_EQ(kept[frame], kept[frame - 1]) << "frame " << frame;
    }
    expectSameAsWhole(tracked, "past the budget");
}

// The copies hold what the screen shows: a still picture keeps its copy for as long as it
// is shown, damaged or not; a picture that moves on every frame keeps none; and the copies
// of pictures no longer shown are dropped a while later.
TEST_F(DamageTrackingTest, CopiesAreKeptForShownStillPicturesOnly) {
    PictureMemory& memory = PictureMemory::get();
    const size_t before = memory.getDrawnBytes();
    auto kept = [&] { return memory.getDrawnBytes() - before; };
    LayerColor* blinker = LayerColor::create(Color4B(255, 0, 0, 255), 4, 4);
    root_->addChild(blinker, 30);
    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    // Once is not enough to keep a copy; the same picture drawn again is kept.
    drawFrame(tracked, root_.get());
    EXPECT_EQ(kept(), 0u);
    tracked.invalidate();
    drawFrame(tracked, root_.get());
    const size_t stills = kept();
    ASSERT_GT(stills, 0u);

    // Frames that change elsewhere, and one sprite turning on every frame, never to the
    // same angle twice.
    int frame = 0;
    auto playFrames = [&](uint64_t frames) {
        for (uint64_t i = 0; i < frames; ++i, ++frame) {
            blinker->setColor(frame % 2 ? Color3B(255, 0, 0) : Color3B(0, 0, 255));
            sprites_[2]->setRotation(20.0f + 0.5f * float(frame));
            drawFrame(tracked, root_.get());
        }
    };
    playFrames(Renderer::KEEP_UNSHOWN_COPY_FRAMES + 20);
    // The turning sprite's copy (kept from its second frame) is gone; the others stay.
    const size_t twoStills = kept();
    EXPECT_GT(twoStills, 0u);
    EXPECT_LT(twoStills, stills);
    playFrames(Renderer::KEEP_UNSHOWN_COPY_FRAMES + 20);
    EXPECT_EQ(kept(), twoStills) << "turning sprites leave no copies behind";

    // The screen moves on: the pictures it no longer shows lose their copies.
    sprites_[0]->removeFromParent();
    sprites_[1]->removeFromParent();
    playFrames(Renderer::KEEP_UNSHOWN_COPY_FRAMES + 20);
    EXPECT_EQ(kept(), 0u);
    expectSameAsWhole(tracked, "after the copies went");
}

}  // namespace
