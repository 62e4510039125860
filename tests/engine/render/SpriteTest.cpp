// Sprites and the other drawable nodes: blending, colour, placeholders for missing
// pictures, sheet frames, nine-slice, labels, clipping and whole-frame capture.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FrameCapture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StrictContent.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

// A texture filled by a function of the pixel (x, y from the top-left).
template <typename F>
Texture2D* makeTexture(int w, int h, F colorAt) {
    // The cast comes first so that the whole product is computed in size_t, not in int.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = colorAt(x, y);
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    Texture2D* texture = Texture2D::createWithImage(image);
    // `new` gave this function a reference of its own, which it gives back once the texture has
    // been made.
    image->release();
    return texture;
}

// The colour is captured by value, and the pixel position is ignored.
Texture2D* solid(int w, int h, Color4B color) {
    return makeTexture(w, h, [color](int, int) { return color; });
}

// Draws the node into a texture of the given size cleared to `background`, reads it back.
Image* render(Node* node, int w, int h, Color4B background) {
    // The node is visited directly, so it needs no scene or parent. Its position counts from the
    // target's bottom-left corner, and the caller releases the returned image.
    RenderTexture* rt = RenderTexture::create(w, h);
    rt->clear(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f,
              background.a / 255.0f);
    rt->begin();
    rt->visitNode(node);
    rt->end();
    return rt->newImage();
}

// Takes y from the bottom, as nodes do, while getPixel counts rows from the top: in an image 10
// high, yUp 6 is row 3. A read outside the image is reported as a failure and the odd starting
// colour is returned.
Color4B pixelAt(const Image* image, int x, int yUp) {
    Color4B p(1, 2, 3, 4);
    EXPECT_TRUE(image->getPixel(x, image->getHeight() - 1 - yUp, p)) << x << "," << yUp;
    return p;
}

// Checks the channels one by one, so a failure names the channel and all four are reported.
void expectNear(const Color4B& actual, const Color4B& expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The caches and the missing-content record are shared by the whole process, so they are emptied
// both before and after a test. Otherwise a picture already loaded or reported would change what
// the next test sees.
class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StrictContent::reset();
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        StrictContent::reset();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the caches are emptied
    // while the harness still exists.
    headless::Harness harness_{Size(320, 240)};
};

TEST_F(SpriteTest, OpacityBlendsOverWhiteWithinOneLevel) {
    // Both ends are included: 0 must leave the white background as it was and 255 must cover it
    // fully.
    for (int opacity : {0, 1, 64, 128, 200, 255}) {
        Sprite* sprite = Sprite::createWithTexture(solid(16, 16, Color4B(0, 40, 255, 255)));
        sprite->setPosition(16, 16);
        sprite->setOpacity(uint8_t(opacity));
        Image* image = render(sprite, 32, 32, Color4B(255, 255, 255, 255));
        const float k = opacity / 255.0f;
        // Plain source-over on white. For opacity 128, k is about 0.502: red 255 * 0.498 = 127,
        // green 127 + 40 * 0.502 = 147, and blue stays 255 as both layers have it full.
        const Color4B expected(uint8_t(std::lround(255 * (1 - k))),
                               uint8_t(std::lround(255 * (1 - k) + 40 * k)), 255, 255);
        // Adds the opacity to the message of a failure inside the loop, where the line alone would
        // not tell which round failed.
        SCOPED_TRACE(opacity);
        expectNear(pixelAt(image, 16, 16), expected, 1);
        // The sprite covers 8 to 24 on both axes, so this pixel is plain background and must match
        // exactly.
        expectNear(pixelAt(image, 2, 2), Color4B(255, 255, 255, 255), 0);
        image->release();
    }
}

TEST_F(SpriteTest, DisplayedColourAndCascadedOpacityApply) {
    Node* holder = Node::create();
    // Cascading is switched on so that the holder's 128 reaches the sprite, which sets no opacity
    // of its own.
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    Sprite* sprite = Sprite::createWithTexture(solid(8, 8, Color4B(255, 255, 255, 255)));
    sprite->setColor(Color3B(127, 127, 127));
    sprite->setPosition(4, 4);
    holder->addChild(sprite);
    Image* image = render(holder, 8, 8, Color4B(0, 0, 0, 0));
    // Grey at half opacity over transparent: straight grey 127, alpha 128.
    expectNear(pixelAt(image, 4, 4), Color4B(127, 127, 127, 128), 1);
    image->release();
}

TEST_F(SpriteTest, MissingPictureDrawsItsPlaceholderAndLogsOnce) {
    // Capturing starts before the first create, so that messages logged while loading are counted
    // too.
    LogCapture logs;
    const std::string path = "imgs/not_in_the_pack.png";
    Sprite* first = Sprite::create(path);
    Sprite* second = Sprite::create(path);
    // The same missing path with a size given: the placeholder takes 100 x 40 in place of the 64 x
    // 64 it has otherwise.
    Sprite* sized = Sprite::create(path, Size(100, 40));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_EQ(first->getContentSize(), Size(64, 64));
    EXPECT_EQ(sized->getContentSize(), Size(100, 40));
    EXPECT_EQ(first->getTexturePath(), path);

    second->setPosition(32, 32);
    Image* image = render(second, 64, 64, Color4B(0, 0, 0, 0));
    // The fill depends on the path, so the test asks for the colour and does not write it down.
    const Color3B fill = Renderer::placeholderColor(path);
    // Inside the border, away from the written name.
    expectNear(pixelAt(image, 6, 6), Color4B(fill.r, fill.g, fill.b, 255), 1);
    // The name is written in dark ink across the middle.
    int dark = 0;
    for (int x = 0; x < 64; ++x) {
        // Rows 24 to 39 are the middle of the 64. A pixel counts as ink when its red is below half
        // the fill's, and a handful is enough, so the check does not hang on the exact letter
        // shapes.
        for (int y = 24; y < 40; ++y)
            dark += pixelAt(image, x, y).r < fill.r / 2 ? 1 : 0;
    }
    EXPECT_GT(dark, 5);
    image->release();

    // Three sprites and one drawing have asked for the path by now, yet it may be named in one log
    // line and counted as one missing item.
    int mentions = 0;
    for (const std::string& line : logs.lines()) {
        mentions += line.find("not_in_the_pack.png") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(StrictContent::missingCount(), 1u);
    EXPECT_NE(Renderer::placeholderColor("a.png"), Renderer::placeholderColor("b.png"));
}

// Stores a texture as a PNG under a unique temporary path, so that the loading code can be tested
// on a real file. Returns that path.
std::string writePng(const std::string& name, Texture2D* texture) {
    const std::string path = bdtest::uniqueTempPath("pixels_" + name);
    Image* image = texture->newImage();
    EXPECT_TRUE(image->saveToFile(path));
    image->release();
    return path;
}

TEST_F(SpriteTest, FileAndSheetFrameLookupIncludingRotatedFrames) {
    // A 3 x 2 picture with six distinct colours.
    auto colour = [](int x, int y) {
        // Each position gets its own colour, up to (200, 180, 30) at (2, 1), so a swapped,
        // mirrored or turned pixel cannot pass for the right one.
        return Color4B(uint8_t(40 + 80 * x), uint8_t(60 + 120 * y), uint8_t(10 * (x + y)), 255);
    };
    const std::string picture = writePng("picture.png", makeTexture(3, 2, colour));
    // The same picture stored turned 90 degrees clockwise at (1, 1) of a 5 x 6 sheet:
    // picture (px, py) is at sheet (1 + 2 - 1 - py, 1 + px).
    const std::string sheet = writePng("sheet.png", makeTexture(5, 6, [&](int x, int y) {
                                           // The inverse of the mapping above: sheet (2, 1) gives
                                           // picture (0, 0) and sheet (1, 3) gives picture (2, 1).
                                           const int px = y - 1, py = 1 + 2 - 1 - x;
                                           if (px < 0 || px > 2 || py < 0 || py > 1) {
                                               // Magenta surrounds the stored picture. No picture
                                               // colour has a red of 255, so a sample taken outside
                                               // the region stands out.
                                               return Color4B(255, 0, 255, 255);
                                           }
                                           return colour(px, py);
                                       }));
    // The rectangle gives the size before turning, 3 x 2, although the texels lie in columns 1 to
    // 2 and rows 1 to 3 of the sheet. The `true` marks the frame as turned.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(sheet, Rect(1, 1, 3, 2), true, Vec2::ZERO, Size(3, 2)), "turned.png");

    Sprite* fromFile = Sprite::create(picture);
    // The same create call takes a file path or the name of a cached frame; no file called
    // turned.png is written here.
    Sprite* fromFrame = Sprite::create("turned.png");
    ASSERT_FALSE(fromFile->isPlaceholder());
    ASSERT_FALSE(fromFrame->isPlaceholder());
    EXPECT_EQ(fromFrame->getContentSize(), Size(3, 2));
    EXPECT_EQ(fromFrame->getTexturePath(), "turned.png");
    for (Sprite* sprite : {fromFile, fromFrame}) {
        // With its corner at the origin the 3 x 2 sprite fills the 3 x 2 target texel for pixel,
        // which is what allows an exact comparison.
        sprite->setAnchorPoint(Vec2::ZERO);
        Image* image = render(sprite, 3, 2, Color4B(0, 0, 0, 0));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                Color4B p;
                // getPixel and `colour` both count y from the top, so no flip is needed here.
                ASSERT_TRUE(image->getPixel(x, y, p));
                EXPECT_EQ(p, colour(x, y)) << sprite->getTexturePath() << " " << x << "," << y;
            }
        }
        image->release();
    }
    // A second request for the same file must return the very same texture object.
    EXPECT_EQ(TextureCache::getInstance()->addImage(picture),
              TextureCache::getInstance()->addImage(picture));
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    const std::string sheet = writePng("trim.png", solid(2, 2, Color4B(255, 0, 0, 255)));
    // A 2 x 2 region of a 10 x 10 picture, its centre 3 right and 2 up of the centre.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(sheet, Rect(0, 0, 2, 2), false, Vec2(3, 2), Size(10, 10)), "trim");
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim");
    // The size is that of the untrimmed picture, so layout does not change when a sheet stores
    // only the visible part.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    sprite->setAnchorPoint(Vec2::ZERO);
    Image* image = render(sprite, 10, 10, Color4B(0, 0, 0, 0));
    // Region spans x 7..9, y 6..8 (y up).
    EXPECT_EQ(pixelAt(image, 7, 6), Color4B(255, 0, 0, 255));
    // The original's centre is (5, 5), so the region's centre is (8, 7), and these two pixels are
    // opposite corners of it.
    EXPECT_EQ(pixelAt(image, 8, 7), Color4B(255, 0, 0, 255));
    // One pixel to the left of the region and one below it: an offset wrong by a single pixel
    // would colour one of these or clear one above.
    EXPECT_EQ(pixelAt(image, 6, 6).a, 0);
    EXPECT_EQ(pixelAt(image, 7, 5).a, 0);
    image->release();
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 3 x 3 picture: corners red, edges green, centre blue.
    Texture2D* texture = makeTexture(3, 3, [](int x, int y) {
        // Counts on how many axes the texel lies at the rim: 2 for a corner, 1 for an edge, 0 for
        // the centre.
        const int border = (x != 1) + (y != 1);
        return border == 2   ? Color4B(255, 0, 0, 255)
               : border == 1 ? Color4B(0, 255, 0, 255)
                             : Color4B(0, 0, 255, 255);
    });
    const std::string path = writePng("nine.png", texture);
    Scale9Sprite* nine = Scale9Sprite::create(path, Rect(1, 1, 1, 1));
    ASSERT_NE(nine->getTexture(), nullptr);
    // Nearest sampling keeps the stretched patches in pure colours. Smoothing would mix neighbours
    // and break the exact comparisons below.
    nine->getTexture()->setAliasTexParameters();
    EXPECT_EQ(nine->getOriginalSize(), Size(3, 3));
    // The corners stay 1 x 1, so the middle grows to 28 x 18 and covers x 1 to 28 and y 1 to 18.
    nine->setContentSize(Size(30, 20));
    nine->setAnchorPoint(Vec2::ZERO);
    Image* image = render(nine, 30, 20, Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelAt(image, 0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(image, 29, 19), Color4B(255, 0, 0, 255));
    // The first pixel beyond the corner is already edge, which shows that the corner was not
    // scaled with the rest.
    EXPECT_EQ(pixelAt(image, 1, 0), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(image, 0, 10), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(image, 15, 10), Color4B(0, 0, 255, 255));
    // The last pixel of the middle, diagonally next to the red corner at (29, 19).
    EXPECT_EQ(pixelAt(image, 28, 18), Color4B(0, 0, 255, 255));
    image->release();
}

TEST_F(SpriteTest, LabelMeasuresWrapsAndDrawsItsColour) {
    LogCapture logs;
    // A font is looked for once a run: each run of this test asks for one never asked for.
    static int run = 0;
    // The counter is static so that it goes on rising when the test is repeated within one
    // process, which gives a new name each time.
    const std::string font = "fonts/no_such_font_" + std::to_string(++run) + ".ttf";
    Label* label = Label::createWithTTF("Hello", font, 24);
    ASSERT_NE(label, nullptr);
    // Skips the six characters of "fonts/" and looks for the bare file name in the log. The label
    // itself still exists and has a size despite the missing font.
    EXPECT_TRUE(logs.containsFragment(font.substr(6)));
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_GT(one.height, 20);
    label->setString("Hello\nHello");
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Two lines need not be exactly twice as high as one, so the bound is 1.8 times.
    EXPECT_GT(label->getContentSize().height, one.height * 1.8f);
    label->setString("burger fries salad shake");
    label->setDimensions(80, 0);
    EXPECT_GE(label->getStringNumLines(), 2);
    // Once a width is set the label reports that width, not the width of its longest line.
    EXPECT_EQ(label->getContentSize().width, 80);
    // Text without spaces still wraps.
    label->setString("\xe6\xb1\x89\xe5\xa0\xa1\xe6\xb1\x89\xe5\xa0\xa1\xe6\xb1\x89\xe5\xa0\xa1");
    // The width of 80 set earlier still holds, so the line has to break between characters.
    EXPECT_GE(label->getStringNumLines(), 2);

    Label* red = Label::createWithSystemFont("MMMM", "Arial", 30);
    red->setTextColor(Color4B(255, 0, 0, 255));
    red->setAnchorPoint(Vec2::ZERO);
    Image* image = render(red, int(red->getContentSize().width), int(red->getContentSize().height),
                          Color4B(0, 0, 0, 0));
    int inked = 0;
    for (size_t i = 0; i < image->getDataLen(); i += 4) {
        const uint8_t* p = image->getData() + i;
        // Looks at nearly solid pixels, where the text colour must come out pure. The count after
        // the loop makes sure that enough of them were checked.
        if (p[3] > 200) {
            ++inked;
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 0);
        }
    }
    EXPECT_GT(inked, 100);
    image->release();
    // Invalid UTF-8 neither crashes nor stops later drawing.
    red->setString("bad \xff\xfe text");
    Image* again = render(red, 200, 40, Color4B(0, 0, 0, 0));
    int ink = 0;
    // Starts at 3 and steps by 4, so it reads the alpha bytes alone.
    for (size_t i = 3; i < again->getDataLen(); i += 4)
        ink += again->getData()[i] > 0;
    EXPECT_GT(ink, 0);
    again->release();
}

TEST_F(SpriteTest, ClipRectsNestAndRestore) {
    // Works on a Renderer directly, without nodes, so pushes and pops must be paired by hand.
    Renderer renderer(40, 40);
    renderer.clear(Color4B(0, 0, 0, 255));
    renderer.pushClipRect(Rect(10, 10, 20, 20));
    // Nested clips intersect: x 10 to 30 with 20 to 60, and y 10 to 30 with 0 to 40, leave x 20 to
    // 30 and y 10 to 30 for the white fill.
    renderer.pushClipRect(Rect(20, 0, 40, 40));
    renderer.fillRect(AffineTransform(), Rect(0, 0, 40, 40), Color4B(255, 255, 255, 255));
    renderer.popClipRect();
    renderer.popClipRect();
    EXPECT_EQ(renderer.getClipDepth(), 0u);
    // This corner lies outside both clips, so it turns blue only if the pops have really lifted
    // them.
    renderer.fillRect(AffineTransform(), Rect(0, 0, 5, 5), Color4B(0, 0, 255, 255));
    Image* image = renderer.newImage();
    EXPECT_EQ(pixelAt(image, 25, 25), Color4B(255, 255, 255, 255));
    // Inside the first clip but left of the second; the pixel after it is inside the second but
    // above the first. Both must stay black.
    EXPECT_EQ(pixelAt(image, 15, 25), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(image, 25, 35), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(image, 2, 2), Color4B(0, 0, 255, 255));
    image->release();
}

TEST_F(SpriteTest, CollapsedTransformsDrawNothingAndBreakNothing) {
    Sprite* sprite = Sprite::createWithTexture(solid(8, 8, Color4B(255, 0, 0, 255)));
    // A scale of 0 gives a matrix without an inverse. cairo answers such a matrix with an error
    // that sticks to its context and stops later drawing there.
    sprite->setScale(0);
    sprite->setPosition(8, 8);
    Label* label = Label::createWithTTF("x", "", 10);
    label->setScaleX(0);
    Node* root = Node::create();
    root->addChild(sprite);
    root->addChild(label);
    // Added last, so it is drawn after both collapsed nodes and shows whether they disturbed the
    // drawing that follows.
    DrawNode* after = DrawNode::create();
    after->drawSolidRect(Vec2(0, 0), Vec2(4, 4), Color4B(0, 255, 0, 255));
    root->addChild(after);
    Image* image = render(root, 16, 16, Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelAt(image, 8, 8).a, 0);
    EXPECT_EQ(pixelAt(image, 1, 1), Color4B(0, 255, 0, 255));
    image->release();
}

TEST_F(SpriteTest, FrameCaptureUsesTheShowAllViewport) {
    Director* director = Director::getInstance();
    director->setFrameSize(Size(200, 120));
    // 200 x 120 over 100 x 60 is a factor of 2 on both axes, so the design fills the frame and
    // SHOW_ALL leaves no bars.
    director->setDesignResolutionSize(100, 60, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 100, 60));
    Sprite* marker = Sprite::createWithTexture(solid(10, 10, Color4B(255, 0, 0, 255)));
    marker->setAnchorPoint(Vec2::ZERO);
    marker->setPosition(0, 0);
    scene->addChild(marker);
    harness_.run(scene);

    Image* frame = FrameCapture::newFrameImage();
    ASSERT_EQ(frame->getWidth(), 200);
    ASSERT_EQ(frame->getHeight(), 120);
    // Design (0..10, 0..10) is frame pixels x 0..20, rows 100..119.
    EXPECT_EQ(pixelAt(frame, 19, 19), Color4B(255, 0, 0, 255));
    // The marker is 10 design units wide, thus 20 pixels, so x = 19 is still red and x = 21 is the
    // white layer.
    EXPECT_EQ(pixelAt(frame, 21, 5), Color4B(255, 255, 255, 255));
    // The far corner is white too, so the layer reaches the edge of the frame.
    EXPECT_EQ(pixelAt(frame, 199, 119), Color4B(255, 255, 255, 255));
    frame->release();

    const std::string path = bdtest::uniqueTempPath("pixels_shot.png");
    ASSERT_TRUE(FrameCapture::saveScreenshot(path));
    auto* shot = new Image();
    // Reading the file back shows that the screenshot is a picture that can be loaded, with the
    // frame's width.
    ASSERT_TRUE(shot->initWithImageFile(path));
    EXPECT_EQ(shot->getWidth(), 200);
    shot->release();
}

TEST(ImageTest, AccessIsBoundsCheckedAndDamagedFilesLoadNothing) {
    const uint8_t rgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto* image = new Image();
    // Two pixels of four bytes need 8, so 7 are refused. The same object then accepts the full
    // data, so a failed call does not spoil it.
    EXPECT_FALSE(image->initWithRawData(rgba, 7, 2, 1));
    ASSERT_TRUE(image->initWithRawData(rgba, 8, 2, 1));
    Color4B p;
    EXPECT_TRUE(image->getPixel(1, 0, p));
    EXPECT_EQ(p, Color4B(5, 6, 7, 8));
    // One step outside on each side: left, right, below the last row and above the first.
    for (auto xy : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 1}, {0, -1}}) {
        EXPECT_FALSE(image->getPixel(xy.first, xy.second, p)) << xy.first << "," << xy.second;
    }
    // The PNG signature is right, but the data stops two bytes into the first chunk's four-byte
    // length. Empty data must be refused in the same way.
    EXPECT_FALSE(image->initWithPngData({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}));
    EXPECT_FALSE(image->initWithPngData({}));
    image->release();
}

}  // namespace
