// The burger picture: bottom bun, stacked fillings and top bun drawn into one off-screen
// texture, so the whole burger scales, moves and fades as a single node.
//
// The pixels are drawn only when something needs them (the burger is drawn on a frame, or
// its texture or pixels are asked for): a run that never draws never pays for them. A
// picture once drawn is kept, a few of them, by accessory ids, holder opacity, the two
// visibility switches and the pieces' picture versions, so the order card, the cook list,
// the checkout and the treat of the same burger copy it instead of drawing it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

namespace engine {
class Sprite;
namespace ui {
class ImageView;
}
}  // namespace engine

class BurgerModel;

class BurgerRender : public engine::RenderTexture {
  public:
    // Pictures of the picture table: the bottom and the top bun.
    static constexpr int IMAGE_ID_BOTTOM_BUN = 251;
    static constexpr int IMAGE_ID_TOP_BUN = 252;
    static constexpr const char* BUN_SHADOW_PATH = "imgs/material/bread/ui_item_mianbao_sd.png";
    // Each filling sits this far above the one below it, whatever its picture's height.
    static constexpr float LAYER_STEP_POINTS = 30;
    static constexpr float EXTRA_WIDTH_POINTS = 50;
    // Holder opacity of a render built from a list; one built from the customer shows none.
    static constexpr int LIST_HOLDER_OPACITY = 250;
    // Drawn pictures kept for reuse, the most recently used first.
    static constexpr size_t MAX_KEPT_PICTURES = 8;

    // The burger of the current customer's model; null without a current customer, without
    // such a model, or when the texture cannot be made.
    static BurgerRender* create();
    // The burger of these accessory ids, bottom to top; null when the texture cannot be made.
    static BurgerRender* createByIds(const std::vector<int>& ids);

    BurgerRender();
    ~BurgerRender() override;

    bool init() override;
    bool initWithDatas(const std::vector<int>& ids);

    const engine::Size& getSize() const { return size_; }
    std::vector<int> getDataIds() const { return items_; }
    void setBreadTopVisible(bool visible);
    void setBreadShadowVisible(bool visible);
    // The pixels are to show the holder and its pieces again (drawn when next needed).
    void refresh();

    // What needs the pixels draws them first (or copies a kept picture).
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void visitNode(engine::Node* node);
    void clear(float r, float g, float b, float a);
    engine::Texture2D* getTexture() const;
    engine::Image* newImage() const;
    bool saveToFile(const std::string& path, const SaveCallback& callback);

    // Pixels not fully transparent among the first `width` x `height` (from the top-left),
    // read straight from the texture rather than through a converted copy.
    long visiblePixels(int width, int height) const;

    // Times a burger was drawn piece by piece rather than copied from a kept picture.
    static uint64_t getPiecewiseDraws();
    static void purgeKeptPictures();

    // The sprite that carries the pieces (never in the scene graph, only drawn).
    engine::Sprite* getHolderSprite() const { return holder_.get(); }
    const BurgerModel* getBurgerModel() const { return burgerModel_; }

  private:
    bool build(uint8_t holderOpacity);
    void createUI();
    void ensurePixels() const;
    void drawPieces();
    std::vector<uint64_t> pieceVersions() const;

    engine::Size size_;
    const BurgerModel* burgerModel_ = nullptr;
    engine::RefPtr<engine::Sprite> holder_;
    engine::ui::ImageView* bottomBun_ = nullptr;
    engine::ui::ImageView* bunShadow_ = nullptr;
    engine::ui::ImageView* topBun_ = nullptr;
    std::vector<int> items_;
    uint8_t holderOpacity_ = 0;
    // The pixels do not show the pieces yet.
    mutable bool stale_ = false;
};
