// Pictures kept resampled between frames: a kept copy looks like a direct draw, follows
// every change to the sprite or its texture, and obeys clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// Each test draws one sprite on a small renderer for several frames, so that its kept pixels come
// into use, then changes the sprite, its texture or the clip and looks at the next image. The
// result is judged against a fresh sprite on a second renderer, the frame before the change, or
// the plain background. Images returned by frame() belong to the caller and are released by hand,
// while textures and sprites used over several frames are held in RefPtr.
constexpr int SIDE = 64;
const Color4B BACKGROUND(250, 250, 250, 255);

// A picture with detail everywhere, so a wrong sample position shows.
Texture2D* gradient(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // Both sides must be at least 2, or w - 1 or h - 1 divides by zero. With w = 20, red
            // runs from 0 at x = 0 to 255 at x = 19, and alpha from 128 to 255.
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t((x + y) % 2 ? 200 : 40);
            p[3] = uint8_t(128 + (x * 127) / (w - 1));
        }
    }
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();
    return texture;
}

// One frame of the sprite alone on the renderer.
Image* frame(Renderer& renderer, Sprite* sprite) {
    renderer.clear(BACKGROUND);
    renderer.drawNode(sprite);
    return renderer.newImage();
}

int largestDifference(const Image* a, const Image* b) {
    EXPECT_EQ(a->getDataLen(), b->getDataLen());
    int largest = 0;
    // The size check above does not stop the test, so the shorter length keeps the reads inside
    // both images.
    for (size_t i = 0; i < std::min(a->getDataLen(), b->getDataLen()); ++i)
        largest = std::max(largest, std::abs(int(a->getData()[i]) - int(b->getData()[i])));
    return largest;
}

int changedPixels(const Image* a, const Image* b) {
    int changed = 0;
    // Steps by whole four-byte pixels, so a pixel counts once however many of its channels differ.
    // Only the length of a is checked: b must be at least as long.
    for (size_t i = 0; i + 3 < a->getDataLen(); i += 4) {
        changed += !std::equal(a->getData() + i, a->getData() + i + 4, b->getData() + i);
    }
    return changed;
}

class DrawCacheTest : public ::testing::Test {
  protected:
    // A turned, scaled, translucent sprite: the slow kind of draw that is kept.
    Sprite* makeSprite(Texture2D* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(31.3f, 30.6f);
        sprite->setRotation(27);
        sprite->setScale(1.7f);
        sprite->setOpacity(220);
        return sprite;
    }
    headless::Harness harness_{Size(320, 240)};
};

TEST_F(DrawCacheTest, KeptPictureMatchesADirectDrawAndFollowsEveryChange) {
    RefPtr<Texture2D> texture(gradient(20, 14));
    // The same size as the gradient, so the "other texture" case swaps the content and not the
    // dimensions.
    RefPtr<RenderTexture> canvas(RenderTexture::create(20, 14));
    struct Case {
        const char* name;
        std::function<void(Sprite*)> change;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](Sprite*) {}},
        {"moved by a fraction of a pixel", [](Sprite* s) { s->setPositionX(31.55f); }},
        {"turned", [](Sprite* s) { s->setRotation(28); }},
        {"scaled", [](Sprite* s) { s->setScale(1.2f); }},
        {"opacity", [](Sprite* s) { s->setOpacity(90); }},
        {"colour", [](Sprite* s) { s->setColor(Color3B(255, 80, 0)); }},
        {"flipped", [](Sprite* s) { s->setFlippedX(true); }},
        {"region", [](Sprite* s) { s->setTextureRect(Rect(4, 2, 10, 9)); }},
        {"other texture", [&](Sprite* s) { s->setTexture(canvas->getTexture()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renderer and sprite are new for every case, so none starts with frames drawn by the one
        // before.
        Renderer renderer(SIDE, SIDE);
        RefPtr<Sprite> kept(makeSprite(texture.get()));
        // Three frames: drawn, kept, copied from the kept pixels.
        for (int i = 0; i < 3; ++i)
            frame(renderer, kept.get())->release();
        c.change(kept.get());
        RefPtr<Sprite> fresh(makeSprite(texture.get()));
        // Changed before its first draw, so the reference cannot hold anything from the old state.
        c.change(fresh.get());
        Renderer direct(SIDE, SIDE);
        Image* expected = frame(direct, fresh.get());
        // Repeated so that the changed sprite is checked when first redrawn and again on the
        // frames after it.
        for (int i = 0; i < 3; ++i) {
            Image* shown = frame(renderer, kept.get());
            EXPECT_LE(largestDifference(shown, expected), 1) << "frame " << i;
            shown->release();
        }
        expected->release();
    }
}

TEST_F(DrawCacheTest, KeptPictureShowsNewTextureContent) {
    RefPtr<RenderTexture> canvas(RenderTexture::create(16, 16));
    canvas->clear(0, 0, 1, 1);
    RefPtr<Sprite> sprite(makeSprite(canvas->getTexture()));
    Renderer renderer(SIDE, SIDE);
    for (int i = 0; i < 3; ++i)
        frame(renderer, sprite.get())->release();
    Image* blue = frame(renderer, sprite.get());

    // Drawing into the texture must reach the screen on the next frame.
    canvas->begin();
    DrawNode* dot = DrawNode::create();
    dot->drawSolidCircle(Vec2(8, 8), 5, 0, 24, Color4B(255, 0, 0, 255));
    canvas->visitNode(dot);
    canvas->end();
    Image* red = frame(renderer, sprite.get());
    // The circle of radius 5 is scaled by 1.7 to 8.5, about 227 pixels, well above the 100 asked
    // for.
    EXPECT_GT(changedPixels(blue, red), 100);
    Color4B centre;
    ASSERT_TRUE(red->getPixel(31, SIDE - 1 - 31, centre));
    EXPECT_GT(centre.r, 200);
    // Opacity 220 lets 35/255 of the 250 background through, so a red centre has a blue of about
    // 34. A stale blue one would have about 254.
    EXPECT_LT(centre.b, 40);
    blue->release();
    red->release();
}

TEST_F(DrawCacheTest, KeptPictureObeysTheClip) {
    RefPtr<Texture2D> texture(gradient(20, 14));
    RefPtr<Sprite> sprite(makeSprite(texture.get()));
    Renderer renderer(SIDE, SIDE);
    for (int i = 0; i < 3; ++i)
        frame(renderer, sprite.get())->release();
    // Drawn by hand instead of through frame(), because the clip has to be set after the whole
    // frame is cleared and before the sprite is drawn.
    renderer.clear(BACKGROUND);
    renderer.pushClipRect(Rect(0, 0, 30, SIDE));
    renderer.drawNode(sprite.get());
    renderer.popClipRect();
    Image* clipped = renderer.newImage();
    int insideInk = 0;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            Color4B p;
            ASSERT_TRUE(clipped->getPixel(x, y, p));
            if (x >= 30) {
                ASSERT_EQ(p, BACKGROUND) << x << "," << y;
            } else {
                insideInk += !(p == BACKGROUND);
            }
        }
    }
    // Without this a sprite not drawn at all would pass.
    EXPECT_GT(insideInk, 200);
    clipped->release();
}

}  // namespace
