// The drawn checks of the runner, on the paint probe's answers.
#include "LayerCheck.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <set>

#include "GUI/Form/Form.h"
#include "SceneQuery.h"
#include "ScreenWalk.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/PaintProbe.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace {

using Sight = engine::PaintProbe::Sight;

std::string describe(const engine::Node* node) {
    std::string text = node->getName().empty() ? "an unnamed node" : node->getName();
    text += " [" + SceneQuery::kindOf(node) + "]";
    // The nearest named ancestor says where it belongs.
    for (const engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (!up->getName().empty()) {
            text += " in " + up->getName();
            break;
        }
    }
    return text;
}

std::string whyNotDrawn(const std::string& name, const Sight& sight) {
    switch (sight.state) {
        case Sight::DRAWN:
            return "";
        case Sight::HIDDEN:
            return name + " is hidden";
        case Sight::TRANSPARENT:
            return name + " is fully transparent";
        case Sight::OFF_FRAME:
            return name + " lies outside the frame";
        case Sight::COVERED:
            break;
    }
    return name + " is covered at its centre by " + describe(sight.cover);
}

std::vector<engine::Node*> named(engine::Node* root, const std::string& name) {
    std::vector<engine::Node*> found;
    for (engine::Node* node : SceneQuery::drawOrder(root)) {
        if (node->getName() == name)
            found.push_back(node);
    }
    return found;
}

// Rows of a bare-check render: a coarse frame is enough to find a band.
constexpr float BARE_CHECK_HEIGHT = 160;
// The height of the frames the backgrounds are checked in.
constexpr int BARE_FRAME_HEIGHT = 720;
// A pixel of the frame counts as bare from this alpha down (edges blend a little).
constexpr int BARE_ALPHA = 250;

bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// Covers the frame: a background, a dimming mask.
bool isFrameSized(const engine::Node* node) {
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    const engine::Rect box = engine::headless::Harness::worldRectOf(node);
    return box.size.width >= design.width * 0.8f && box.size.height >= design.height * 0.8f;
}

const Form* formOf(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* form = dynamic_cast<const Form*>(node))
            return form;
    }
    return nullptr;
}

// A form that puts a frame-sized paint over everything under it (a pop-up's mask): what it
// covers is meant to be covered.
bool isModalForm(const Form* form) {
    if (!form)
        return false;
    for (engine::Node* node : SceneQuery::drawOrder(const_cast<Form*>(form))) {
        if (node != form && SceneQuery::allVisible(node) && node->getDisplayedOpacity() > 0 &&
            isFrameSized(node) &&
            !engine::PaintProbe::paintsAt(node, node->convertToWorldSpace(engine::Vec2(1, 1)))
                 .empty())
            return true;
    }
    return false;
}

// Why a widget of the screen is not what a player sees, or empty. Checked: the touchable
// widgets and the named pictures, texts and buttons the screen shows, where they paint at
// their centre (markers and touch zones paint nothing there), and none that spans the frame
// (backgrounds, masks and touch blockers lie under everything). Counted covers: a
// frame-sized picture (a background drawn over the screen's pieces), a node of a form above
// that is no modal pop-up (a menu badge over a station's button), and a piece that takes no
// touch over a touchable widget of its own screen. The guide's hand lies over what it points
// at on purpose.
std::string coverProblem(engine::Node* node, engine::Node* screen) {
    const bool tappable = SceneQuery::isTappable(node);
    if (isFrameSized(node))
        return "";
    if (!tappable && (node->getName().empty() || !dynamic_cast<engine::ui::Widget*>(node) ||
                      dynamic_cast<engine::ui::Layout*>(node)))
        return "";
    Sight sight = engine::PaintProbe::sightOf(node);
    if (sight.state != Sight::COVERED)
        return "";
    // Markers and touch zones paint nothing at their centre; under a dimming panel the
    // screen shows a card of its own (a recipe held up) on purpose.
    bool paintsItself = false;
    bool dimmed = false;
    for (const engine::PaintProbe::Paint& paint : engine::PaintProbe::paintsAt(
             engine::Director::getInstance()->getRunningScene(), sight.centre)) {
        if (isInside(paint.node, node))
            paintsItself = true;
        else if (paintsItself && dynamic_cast<engine::ui::Layout*>(paint.node) &&
                 isFrameSized(paint.node))
            dimmed = true;
    }
    if (!paintsItself || dimmed)
        return "";
    const Form* coverForm = formOf(sight.cover);
    if (coverForm && coverForm->getWindowId() == WINDOW_ID_GUIDE)
        return "";
    bool counts = isFrameSized(sight.cover);
    if (coverForm != formOf(node) && !isInside(sight.cover, screen))
        counts = !isModalForm(coverForm);
    else if (tappable && !SceneQuery::isTappable(sight.cover))
        counts = true;
    return counts ? whyNotDrawn(describe(node), sight) : "";
}

// A screen that covers the frame (a station's background, a pop-up's mask) must reach every
// edge of it: else the game or the hall beneath shows through undimmed. The first point of
// the frame's rim it leaves bare, or empty.
std::string rimProblem(engine::Node* screen) {
    auto* form = dynamic_cast<Form*>(screen);
    if (!form || !isModalForm(form))
        return "";
    const engine::Rect frame = engine::PaintProbe::visibleWorldRect();
    const float inset = 2;
    const float xs[3] = {frame.getMinX() + inset, frame.getMidX(), frame.getMaxX() - inset};
    const float ys[3] = {frame.getMinY() + inset, frame.getMidY(), frame.getMaxY() - inset};
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (float x : xs) {
        for (float y : ys) {
            if (x == frame.getMidX() && y == frame.getMidY())
                continue;
            bool painted = false;
            for (const engine::PaintProbe::Paint& paint :
                 engine::PaintProbe::paintsAt(scene, engine::Vec2(x, y)))
                painted = painted || isInside(paint.node, form);
            if (!painted)
                return "covers the frame but not its edge at (" + std::to_string(int(x)) + ", " +
                       std::to_string(int(y)) + ")";
        }
    }
    return "";
}

}  // namespace

std::string LayerCheck::expect(engine::Node* root, const std::string& name, bool drawn) {
    std::vector<engine::Node*> nodes = named(root, name);
    if (nodes.empty())
        return "no node named " + name;
    // With several of that name one drawn is enough; else the first one that is not
    // merely hidden tells why.
    std::string why;
    for (engine::Node* node : nodes) {
        Sight sight = engine::PaintProbe::sightOf(node);
        if (sight.state == Sight::DRAWN) {
            if (drawn)
                return "";
            return name + " is drawn on top at its centre (" + std::to_string(int(sight.centre.x)) +
                   ", " + std::to_string(int(sight.centre.y)) + ")";
        }
        if (why.empty() ||
            (sight.state != Sight::HIDDEN && why.find(" is hidden") != std::string::npos))
            why = whyNotDrawn(name, sight);
    }
    return drawn ? why : "";
}

const std::vector<LayerCheck::FrameShape>& LayerCheck::frameShapes() {
    static const std::vector<FrameShape> shapes = {
        {"4:3", 4, 3}, {"3:2", 3, 2}, {"16:10", 16, 10}, {"16:9", 16, 9}, {"2:1", 2, 1}};
    return shapes;
}

bool LayerCheck::leavesColourLayerBare(engine::Node* root) {
    if (!root)
        return false;
    engine::Director* director = engine::Director::getInstance();
    // The scene's own colour layers stay out of the picture: what is left transparent is
    // where they (or the black frame) show.
    std::vector<engine::Node*> hidden;
    for (engine::Node* child : root->getChildren()) {
        if (dynamic_cast<engine::LayerColor*>(child) && child->isVisible()) {
            child->setVisible(false);
            hidden.push_back(child);
        }
    }
    // A coarse frame is enough to find a band: the frame's view at a quarter of its pixels.
    const engine::Size frame = director->getFrameSize();
    const float coarse = BARE_CHECK_HEIGHT / std::max(1.0f, frame.height);
    const int width = std::max(1, int(frame.width * coarse));
    const int height = std::max(1, int(frame.height * coarse));
    engine::Renderer renderer(width, height);
    const engine::Rect viewport = director->getViewport();
    engine::AffineTransform view;
    view.a = director->getContentScale() * coarse;
    view.d = -view.a;
    view.tx = viewport.origin.x * coarse;
    view.ty = height - viewport.origin.y * coarse;
    renderer.setViewTransform(view);
    root->visit(renderer, engine::AffineTransform());
    for (engine::Node* node : hidden)
        node->setVisible(true);
    cairo_surface_t* surface = renderer.getSurface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int barePixels = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x)
            barePixels += int(row[x] >> 24) <= BARE_ALPHA;
    }
    // More than a column's worth: a band, not a blended edge pixel.
    return barePixels > height;
}

int LayerCheck::run(std::ostream& out, std::ostream& err) {
    int problems = 0;
    std::set<std::string> reported;
    auto report = [&](const std::string& line) {
        // The same fault seen from two screens is one problem.
        if (!reported.insert(line).second)
            return;
        out << "check-layers: " << line << "\n";
        ++problems;
    };
    auto sizeName = [](const engine::Size& size) {
        return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
    };
    const std::string size = sizeName(settings_.frameSize);
    // What covers what, at the asked frame size.
    int screens = ScreenWalk::forEachScreen(
        settings_, err,
        [&](const std::string& name, ScreenWalk::Outcome outcome, SimSession&,
            engine::Node* screen) {
            if (outcome == ScreenWalk::NOT_LAUNCHED || outcome == ScreenWalk::NOT_REACHED) {
                report(name + ": could not be opened");
                return;
            }
            if (outcome == ScreenWalk::NO_FORM)
                return;
            for (engine::Node* node : SceneQuery::drawOrder(screen)) {
                std::string problem = coverProblem(node, screen);
                if (!problem.empty())
                    report(name + " at " + size + ": " + problem);
            }
            std::string rim = rimProblem(screen);
            if (!rim.empty())
                report(name + " at " + size + ": " + SceneQuery::kindOf(screen) + " " + rim);
        });
    // The backgrounds, at every shape of frame the game supports; the game lays its
    // screens out for the frame it starts in, so each shape is a launch of its own.
    std::map<std::string, std::vector<std::string>> bare;
    std::vector<std::string> order;
    for (const FrameShape& shape : frameShapes()) {
        SimSession::Settings settings = settings_;
        settings.frameSize = engine::Size(float(BARE_FRAME_HEIGHT * shape.width / shape.height),
                                          float(BARE_FRAME_HEIGHT));
        ScreenWalk::forEachScreen(
            settings, err,
            [&](const std::string& name, ScreenWalk::Outcome outcome, SimSession&, engine::Node*) {
                if (outcome != ScreenWalk::OPENED)
                    return;
                if (!leavesColourLayerBare(engine::Director::getInstance()->getRunningScene()))
                    return;
                if (bare.find(name) == bare.end())
                    order.push_back(name);
                bare[name].push_back(shape.name + " (" + sizeName(settings.frameSize) + ")");
            });
    }
    for (const std::string& name : order) {
        std::string shapes;
        for (const std::string& shape : bare[name])
            shapes += (shapes.empty() ? "" : ", ") + shape;
        report(name + ": the background leaves the colour layer bare at " + shapes);
    }
    out << "check-layers: " << screens << " screens opened at " << size << ", " << problems
        << " problems\n";
    return problems;
}
