// The pop-up in which one toy from the toy shelf is repaired: sewn in three stitches,
// rubbed clean with a rag, or given its three missing parts back; it then flies home and
// tells its owner through the callback whether the toy was repaired.
#pragma once

#include <functional>
#include <vector>

#include "GUI/Form/Form.h"
#include "engine/DrawNode.h"
#include "engine/ui/Widget.h"

namespace engine {
class RenderTexture;
class SkeletonAnimation;
}  // namespace engine

class ItemWidget;
class Toy;
class UIGuideForm;

class ToyRepairForm : public Form {
  public:
    using RepairCallback = std::function<void(bool repaired)>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_Module_StudyRoom_Toy.csb";
    static constexpr const char* TOY_LAYOUT = "ui/Node_Toy_Repair.csb";
    static constexpr const char* STITCH_JSON = "skeleton/button/skeleton.json";
    static constexpr const char* STITCH_ATLAS = "skeleton/button/skeleton.atlas";
    static constexpr const char* STITCH_ANIMATION = "animation";
    static constexpr const char* PARTICLE_STAR = "animation/effect_wancheng_star.plist";
    static constexpr const char* NOTIFY_CANCEL = "ENotify_Pop_CancelForm";
    // Repair modes of the toy table.
    static constexpr int REPAIR_SEW = 0;
    static constexpr int REPAIR_CLEAN = 1;
    static constexpr int REPAIR_PARTS = 2;
    static constexpr int STITCHES_NEEDED = 3;
    static constexpr int PARTS_MISSING = 3;
    // The item record of a loose part: a plain picture item.
    static constexpr int PART_ITEM_ID = 0;
    static constexpr int Z_PANEL_GAME = 0;
    static constexpr int Z_PANEL_ITEM = 20;
    static constexpr int Z_PANEL_TOOLS = 90;
    static constexpr int Z_TOY = 1;
    static constexpr int Z_STITCH = 2;
    static constexpr int TAG_STITCH = 2000;
    static constexpr float TOY_SMALL_SCALE = 0.3f;
    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float ERASER_RADIUS = 30.0f;
    static constexpr unsigned ERASER_SEGMENTS = 50;
    // Clean once fewer than this share of the dirt is left.
    static constexpr float DIRT_LEFT_CLEAN = 0.1f;
    static constexpr float RUB_SOUND_SECONDS = 0.8f;

    // A built pop-up (autoreleased) for the toy coming from `originPos` (world space), or
    // null when it cannot be built.
    static ToyRepairForm* create(const engine::Vec2& originPos, int toyID);
    ToyRepairForm();
    ~ToyRepairForm() override;
    bool init() override;

    virtual int getToyID() const { return toyID_; }
    virtual void setToyID(int toyID) { toyID_ = toyID; }
    virtual engine::Vec2 getOrginPos() const { return originPos_; }
    virtual void setOrginPos(const engine::Vec2& position) { originPos_ = position; }
    virtual const RepairCallback& getCallBack() const { return repairCallback_; }
    virtual void setCallBack(RepairCallback callback) { repairCallback_ = std::move(callback); }

    void createUI();
    void prepareRepaireWidget();
    void prepareToolsItem();
    // The slide hint of the toy's repair mode.
    void showGuide();
    void cancelGuide();
    // The toy flies home, then the owner hears the result.
    void finishRepaireLayer();
    void finishModuleWork();
    // Ends the repair unrepaired, as the close button does.
    void canelOperation(engine::Ref* sender);

    void onTouchNeedleCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchRagCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Share of the dirt's pixels still visible (0 when there is no dirt).
    float dirtLeftRatio() const;
    bool isRepaired() const { return repaired_; }
    bool isFinishing() const { return finishing_; }
    int getStitchCount() const { return stitchCount_; }
    const Toy* getToy() const { return toy_; }
    engine::Node* getToyNode() const { return toyNode_; }
    engine::Node* getToyPart() const { return toyPart_; }
    engine::RenderTexture* getDirtLayer() const { return dirtLayer_; }
    engine::SkeletonAnimation* getStitchAnimation() const { return stitchAnimation_; }
    const std::vector<ItemWidget*>& getPartWidgets() const { return partWidgets_; }
    // The part index (0-based) each loose part belongs to, in tray order.
    const std::vector<int>& getDrawnParts() const { return drawnParts_; }

  private:
    static UIGuideForm* guide();
    void playStitch();
    void onStitchEnd();
    void rubAt(const engine::Vec2& worldPoint);
    void onRagReleased();
    void preparePartWidgets();
    void onPartTouch(ItemWidget* item);
    void onPartRelease(ItemWidget* item);
    void onPartPlaced(ItemWidget* item);
    bool allPartsPlaced() const;
    // A star burst on the form at a world point.
    void addStarAt(const engine::Vec2& worldPoint);
    // Counts the dirt pixels with some alpha left.
    int countDirtPixels() const;
    engine::Vec2 recordedWorldPosition(engine::Node* node) const;

    RepairCallback repairCallback_;
    engine::Node* root_ = nullptr;
    engine::ui::Widget* gamePanel_ = nullptr;
    engine::ui::Widget* itemPanel_ = nullptr;
    engine::ui::Widget* toolsPanel_ = nullptr;
    const Toy* toy_ = nullptr;
    engine::Node* toyNode_ = nullptr;
    engine::Node* toyPart_ = nullptr;
    engine::ui::Widget* tray_ = nullptr;
    engine::ui::Widget* trayDot1_ = nullptr;
    engine::ui::Widget* trayDot2_ = nullptr;
    engine::ui::Widget* needle_ = nullptr;
    engine::ui::Widget* rag_ = nullptr;
    engine::ui::Widget* ragDot_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::SkeletonAnimation* stitchAnimation_ = nullptr;
    engine::RefPtr<engine::DrawNode> eraser_;
    engine::RenderTexture* dirtLayer_ = nullptr;
    int dirtTotal_ = 0;
    std::vector<engine::ui::Widget*> partMasks_;
    std::vector<engine::ui::Widget*> partImages_;
    std::vector<ItemWidget*> partWidgets_;
    std::vector<int> drawnParts_;
    int toyID_ = 0;
    engine::Vec2 originPos_;
    int stitchCount_ = 0;
    bool repaired_ = false;
    bool finishing_ = false;
    bool rubSoundPlaying_ = false;
};
