// The menu over the screens it sits on, at every supported frame shape: the video badge,
// the calendar, the coin board, the rate badge, the gift corner and the menu's buttons never
// lie over a control of the screen (a button, a piece to drag, a list, a figure), whatever
// the shape widens or heightens.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Characters/RoleArmature.h"
#include "Entity/RoleList.h"
#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "Services/Player.h"
#include "engine/Director.h"
#include "engine/PaintProbe.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "support/FrameShapes.h"
#include "support/GameFixture.h"

namespace {

using Shape = bdtest::FrameShape;

// The screens the menu sits on.
const int SCREENS[] = {WINDOW_ID_HALL,
                       WINDOW_ID_GET_MATERIAL,
                       WINDOW_ID_ADD_MATERIAL,
                       WINDOW_ID_CUT_BREAD,
                       WINDOW_ID_ADD_ACCESSORY,
                       WINDOW_ID_BAKE_BREAD,
                       WINDOW_ID_SELECT_PACK_BOX,
                       WINDOW_ID_COOKING_MEAT,
                       WINDOW_ID_SELECT_SNACK,
                       WINDOW_ID_CHECKOUT,
                       WINDOW_ID_ENJOY_CAKE,
                       WINDOW_ID_PREPARE_MATCH,
                       WINDOW_ID_MATCH_GAME,
                       WINDOW_ID_MEDAL_GIVING,
                       WINDOW_ID_ACTOR_AVATAR,
                       WINDOW_ID_REWARD_SHOW,
                       WINDOW_ID_TOY};

// The menu's own pieces over the screen: its badges, the gift corner and the buttons.
const char* const BADGES[] = {"Img_VideoAd", "Img_VideoReward", "Img_Calendar", "Img_Coin_Bg",
                              "Img_Rate",    "Panel_AdBlock",   "Img_MiniGame", "Img_MoreGame",
                              "Img_Giftbox", "Btn_Back",        "Btn_Open"};

// Points of a badge checked for a control beneath (design points apart).
constexpr float SAMPLE_STEP = 6;
// A paint from this alpha on is seen.
constexpr int SEEN_ALPHA = engine::PaintProbe::OPAQUE_ALPHA;

bool shownInTree(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        collect(child, out);
}

engine::Rect worldRect(const engine::Node* node) {
    return engine::headless::Harness::worldRectOf(node);
}

class MenuOverlapTest : public bdtest::GameFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::GAME_SCENE)
            .onFrame(GetParam().width, GetParam().height)
            .named("overlap");
    }
    void SetUp() override {
        bdtest::GameFixture::SetUp();
        // The stations prepare a customer's order.
        customer_ = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1.0f);
        ASSERT_NE(customer_.get(), nullptr);
        customer_->setBurgerModelID(1);
        customer_->setSnacksID(1);
        customer_->setPathIn(1);
        customer_->setPathBack(2);
        Player::getInstance()->setCurrentCustomer(customer_.get());
    }
    void TearDown() override {
        Player::getInstance()->reset();
        customer_.reset();
        bdtest::GameFixture::TearDown();
    }

    // What the screen offers the player: the widgets that take touches (but the frame-wide
    // touch zones under everything) and the figures.
    static std::vector<engine::Node*> controlsOf(engine::Node* screen) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        std::vector<engine::Node*> all;
        collect(screen, all);
        std::vector<engine::Node*> controls;
        for (engine::Node* node : all) {
            if (!shownInTree(node))
                continue;
            auto* widget = dynamic_cast<engine::ui::Widget*>(node);
            const bool figure = dynamic_cast<RoleArmature*>(node) != nullptr;
            if (!figure && !(widget && widget->isTouchEnabled()))
                continue;
            const engine::Rect box = worldRect(node);
            if (!figure && box.size.width * box.size.height >= win.width * win.height * 0.4f)
                continue;
            controls.push_back(node);
        }
        return controls;
    }

    // Whether the control is under the point: a list anywhere in its frame (its entries
    // scroll through all of it), anything else where it paints.
    static bool occupies(engine::Node* control, const engine::Vec2& point,
                         const std::vector<engine::PaintProbe::Paint>& paints) {
        if (!worldRect(control).containsPoint(point) && !dynamic_cast<RoleArmature*>(control))
            return false;
        if (dynamic_cast<engine::ui::ScrollView*>(control))
            return true;
        for (const engine::PaintProbe::Paint& paint : paints) {
            if (paint.alpha >= SEEN_ALPHA && isInside(paint.node, control))
                return true;
        }
        return false;
    }

    // "PIECE over CONTROL (N points)" for each piece of the menu shown over a control.
    std::vector<std::string> overlaps(engine::Node* screen) const {
        std::vector<std::string> found;
        NavMenuForm* menu = scene()->getNavForm();
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        const std::vector<engine::Node*> controls = controlsOf(screen);
        std::vector<engine::Node*> menuNodes;
        collect(menu, menuNodes);
        for (const char* name : BADGES) {
            for (engine::Node* badge : menuNodes) {
                if (badge->getName() != name || !shownInTree(badge))
                    continue;
                const engine::Rect area = worldRect(badge);
                std::map<engine::Node*, int> under;
                for (float x = area.getMinX() + SAMPLE_STEP / 2; x < area.getMaxX();
                     x += SAMPLE_STEP) {
                    for (float y = area.getMinY() + SAMPLE_STEP / 2; y < area.getMaxY();
                         y += SAMPLE_STEP) {
                        const engine::Vec2 point(x, y);
                        const auto paints = engine::PaintProbe::paintsAt(running, point);
                        bool seen = false;
                        for (const engine::PaintProbe::Paint& paint : paints)
                            seen =
                                seen || (paint.alpha >= SEEN_ALPHA && isInside(paint.node, badge));
                        if (!seen)
                            continue;
                        for (engine::Node* control : controls) {
                            if (occupies(control, point, paints))
                                ++under[control];
                        }
                    }
                }
                for (const auto& [control, points] : under) {
                    std::ostringstream line;
                    const std::string what =
                        control->getName().empty() ? "a figure" : control->getName();
                    line << name << " over " << what << " (" << points << " points)";
                    found.push_back(line.str());
                }
            }
        }
        return found;
    }

    // "BADGE under BUTTON (N points)" for each video badge a button of the cluster paints over.
    std::vector<std::string> badgesUnderButtons() const {
        static const char* const VIDEO_BADGES[] = {"Img_VideoAd", "Img_VideoReward"};
        static const char* const BUTTONS[] = {"Btn_Close",   "Btn_Home",     "Btn_Shop",
                                              "Btn_SoundOn", "Btn_SoundOff", "Btn_Capture"};
        std::vector<std::string> found;
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        std::vector<engine::Node*> menuNodes;
        collect(scene()->getNavForm(), menuNodes);
        auto named = [&menuNodes](const char* name) -> engine::Node* {
            for (engine::Node* node : menuNodes) {
                if (node->getName() == name)
                    return node;
            }
            return nullptr;
        };
        for (const char* badgeName : VIDEO_BADGES) {
            engine::Node* badge = named(badgeName);
            if (!badge || !shownInTree(badge))
                continue;
            const engine::Rect area = worldRect(badge);
            for (const char* buttonName : BUTTONS) {
                engine::Node* button = named(buttonName);
                if (!button || !shownInTree(button))
                    continue;
                int points = 0;
                for (float x = area.getMinX() + SAMPLE_STEP / 2; x < area.getMaxX();
                     x += SAMPLE_STEP) {
                    for (float y = area.getMinY() + SAMPLE_STEP / 2; y < area.getMaxY();
                         y += SAMPLE_STEP) {
                        bool badgeSeen = false;
                        bool buttonSeen = false;
                        for (const engine::PaintProbe::Paint& paint :
                             engine::PaintProbe::paintsAt(running, engine::Vec2(x, y))) {
                            if (paint.alpha < SEEN_ALPHA)
                                continue;
                            badgeSeen = badgeSeen || isInside(paint.node, badge);
                            buttonSeen = buttonSeen || isInside(paint.node, button);
                        }
                        points += badgeSeen && buttonSeen;
                    }
                }
                if (points > 0) {
                    std::ostringstream line;
                    line << badgeName << " under " << buttonName << " (" << points << " points)";
                    found.push_back(line.str());
                }
            }
        }
        return found;
    }

    engine::RefPtr<RoleArmature> customer_;
};

}  // namespace

TEST_P(MenuOverlapTest, NoPieceOfTheMenuLiesOverAControlOfAnyScreen) {
    for (int id : SCREENS) {
        Form* form = openScreen<Form>(id, 6.0);
        ASSERT_NE(form, nullptr) << "window " << id;
        for (const std::string& overlap : overlaps(form))
            ADD_FAILURE() << GetParam().name << ", window " << id << ": " << overlap;
    }
}

// The hall's cluster folded out through its own button: the video badge steps clear of the
// buttons springing out over its spot, still over no control of the hall, and comes back to
// its spot when the cluster folds in.
TEST_P(MenuOverlapTest, UnfoldedHallMenuLeavesTheVideoBadgeInSight) {
    Form* hall = openScreen<Form>(WINDOW_ID_HALL, 6.0);
    ASSERT_NE(hall, nullptr);
    NavMenuForm* menu = scene()->getNavForm();
    engine::Node* badge = engine::ui::Helper::seekWidgetByName(menu, "Img_VideoAd");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(shownInTree(badge));
    const engine::Rect folded = worldRect(badge);

    ASSERT_TRUE(tap("Btn_Open"));
    advance(1.5);
    ASSERT_TRUE(menu->isMenuExpanded()) << GetParam().name;
    EXPECT_TRUE(shownInTree(badge)) << GetParam().name;
    for (const std::string& overlap : badgesUnderButtons())
        ADD_FAILURE() << GetParam().name << ", unfolded: " << overlap;
    for (const std::string& overlap : overlaps(hall))
        ADD_FAILURE() << GetParam().name << ", unfolded: " << overlap;

    ASSERT_TRUE(tap("Btn_Close"));
    advance(1.5);
    ASSERT_FALSE(menu->isMenuExpanded()) << GetParam().name;
    const engine::Rect back = worldRect(badge);
    EXPECT_FLOAT_EQ(back.origin.x, folded.origin.x) << GetParam().name;
    EXPECT_FLOAT_EQ(back.origin.y, folded.origin.y) << GetParam().name;
}

// The stations' list bars along the top stay centred on the frame and whole inside it, and
// no piece of the menu (back button, video badge, calendar, coin board) overlaps their box,
// at every shape: on 4:3 the bar goes down below the boards instead of off centre.
TEST_P(MenuOverlapTest, TopListsSitCentredClearOfTheMenu) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (int id : {WINDOW_ID_SELECT_SNACK, WINDOW_ID_COOKING_MEAT}) {
        Form* form = openScreen<Form>(id, 6.0);
        ASSERT_NE(form, nullptr) << "window " << id;
        engine::Node* bar = engine::ui::Helper::seekWidgetByName(form, "Img_Item_Bg");
        ASSERT_NE(bar, nullptr) << "window " << id;
        ASSERT_TRUE(shownInTree(bar)) << "window " << id;
        const engine::Rect box = worldRect(bar);
        EXPECT_NEAR(box.getMidX(), win.width / 2, 1.0f) << GetParam().name << ", window " << id;
        EXPECT_GE(box.getMinX(), 0.0f) << GetParam().name << ", window " << id;
        EXPECT_LE(box.getMaxX(), win.width) << GetParam().name << ", window " << id;
        EXPECT_LE(box.getMaxY(), win.height) << GetParam().name << ", window " << id;
        std::vector<engine::Node*> menuNodes;
        collect(scene()->getNavForm(), menuNodes);
        for (engine::Node* node : menuNodes) {
            bool badge = false;
            for (const char* name : BADGES)
                badge = badge || node->getName() == name;
            if (badge && shownInTree(node) && worldRect(node).intersectsRect(box))
                ADD_FAILURE() << GetParam().name << ", window " << id << ": " << node->getName()
                              << " overlaps the list bar";
        }
    }
}

// Every screen's backdrop covers the frame exactly, whatever its shape: neither centred on
// the 4:3 middle nor stretched past the edges (which slid its wall pictures under the badges).
TEST_P(MenuOverlapTest, BackdropsFillTheFrameExactly) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (int id : SCREENS) {
        Form* form = openScreen<Form>(id, 1.0);
        ASSERT_NE(form, nullptr) << "window " << id;
        engine::Node* backdrop = engine::ui::Helper::seekWidgetByName(form, "Img_Bg");
        if (!backdrop)
            continue;
        const engine::Rect box = worldRect(backdrop);
        EXPECT_NEAR(box.getMinX(), 0.0f, 1.0f) << GetParam().name << ", window " << id;
        EXPECT_NEAR(box.getMinY(), 0.0f, 1.0f) << GetParam().name << ", window " << id;
        EXPECT_NEAR(box.getMaxX(), win.width, 1.0f) << GetParam().name << ", window " << id;
        EXPECT_NEAR(box.getMaxY(), win.height, 1.0f) << GetParam().name << ", window " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuOverlapTest, ::testing::ValuesIn(bdtest::FRAME_SHAPES),
                         bdtest::frameShapeName);
