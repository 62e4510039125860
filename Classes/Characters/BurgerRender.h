// The burger picture: bottom bun, stacked fillings and top bun drawn once into one
// off-screen texture, so the whole burger scales, moves and fades as a single node.
#pragma once

#include <cstdint>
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
    // Draws the holder and its pieces into the cleared texture.
    void refresh();

    // The sprite that carries the pieces (never in the scene graph, only drawn).
    engine::Sprite* getHolderSprite() const { return holder_.get(); }
    const BurgerModel* getBurgerModel() const { return burgerModel_; }

  private:
    bool build(uint8_t holderOpacity);
    void createUI();

    engine::Size size_;
    const BurgerModel* burgerModel_ = nullptr;
    engine::RefPtr<engine::Sprite> holder_;
    engine::ui::ImageView* bottomBun_ = nullptr;
    engine::ui::ImageView* bunShadow_ = nullptr;
    engine::ui::ImageView* topBun_ = nullptr;
    std::vector<int> items_;
};
