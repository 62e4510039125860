// The budget of kept pixels shared by released textures and drawn copies: textures the
// game let go of give their room back to the copies of the pictures on the screen. (A
// binary of its own: it stands in for the texture cache's side of the budget.)
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Image.h"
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

TEST(PictureBudgetTest, ReleasedTexturesGiveWayToTheCopiesOfTheScreenShown) {
    headless::Harness harness{Size(W, H)};
    PictureMemory& memory = PictureMemory::get();
    const size_t budget = memory.getBudgetBytes();
    // Textures left from the screens before hold the whole budget.
    size_t released = budget;
    memory.setReleasedTrimmer([&released](size_t room) {
        released = std::min(released, room);
        return released;
    });

    std::vector<uint8_t> rgba(size_t(20) * 16 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i % 4 == 3 ? 255 : i * 7);
    auto* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 20, 16));
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image));
    image->release();
    RefPtr<Node> root(Node::create());
    Sprite* picture = Sprite::createWithTexture(texture.get());
    picture->setPosition(W / 2.0f, H / 2.0f);
    picture->setRotation(12);
    picture->setScale(1.7f);
    root->addChild(picture);

    Renderer tracked(W, H);
    tracked.setDamageTracking(true);
    // Drawn the same way twice, the picture is kept resampled.
    for (int frame = 0; frame < 2; ++frame) {
        tracked.invalidate();
        tracked.beginFrame();
        tracked.clear(Color4B(0, 0, 0, 255));
        tracked.drawNode(root.get());
        tracked.endFrame();
    }
    EXPECT_GT(memory.getDrawnBytes(), 0u);
    EXPECT_LT(released, budget);
    EXPECT_LE(released + memory.getDrawnBytes(), budget);
    memory.setReleasedTrimmer(nullptr);
}

}  // namespace
