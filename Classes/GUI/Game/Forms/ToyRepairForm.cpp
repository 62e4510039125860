// The toy repair pop-up: the toy's flight in and out, the tool tray, the three repair
// modes (needle, rag over a dirt picture read back pixel by pixel, loose parts) and hints.
#include "GUI/Game/Forms/ToyRepairForm.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/TrackEntry.h"
#include "engine/ui/Helper.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {

// Runs one repair from the toy's flight in to its flight out. create stores the start point and
// the toy id, init builds the tray, the toy and the tool for its repair type, and the tray slides
// in with a first hint. Each mode has its own handlers, but they meet again in finishRepaireLayer,
// as does the close button through canelOperation. repaired_ says how the repair ended and is set
// before that call; finishing_ lets the ending run once. The owner gets the result last, through
// the callback.
constexpr int SOUND_STITCH = 69;
constexpr int SOUND_RUB = 70;
constexpr int SOUND_PART = 71;
constexpr float CLOSE_SHOW_DELAY_SECONDS = 1.0f;
constexpr float DISABLE_SECONDS = 0.5f;
constexpr float RETURN_SECONDS = 0.2f;
constexpr float NEEDLE_HOME_SECONDS = 3.0f;
constexpr float STITCH_SHOW_DELAY_SECONDS = 0.5f;
constexpr float STITCH_SCALE = 0.7f;
constexpr float STITCH_ROTATION = -10.0f;
constexpr float LAST_DAMAGE_FADE_SECONDS = 1.0f;
constexpr float CLEAN_FINISH_DELAY_SECONDS = 0.5f;
constexpr float TRAY_DELAY_SECONDS = 1.0f;
constexpr float TRAY_SLIDE_SECONDS = 1.0f;
constexpr float HOME_RAISE_POINTS = 50.0f;
constexpr int LAST_STITCH_DOT = 4;
constexpr int DAMAGE_PICTURES = 4;

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void playSound(int id) {
    SoundManage::instance()->playSound(id);
}

Vec2 worldOf(engine::Node* node) {
    return node ? lCGTools::toWorldPoint(node) : Vec2::ZERO;
}

Vec2 windowCenter() {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    return Vec2(size.width / 2, size.height / 2);
}

// Kept in the parent's coordinates; recordedWorldPosition reads it back, so a hint can start at
// the tool's home while the tool itself is elsewhere.
void recordPosition(engine::Node* node) {
    if (node)
        node->setUserText(kel::KelUtils::pointToString(node->getPosition()));
}

}  // namespace

ToyRepairForm* ToyRepairForm::create(const Vec2& originPos, int toyID) {
    auto* form = new ToyRepairForm();
    // Both values have to be in place before init, which builds the toy and its flight from them.
    form->originPos_ = originPos;
    form->toyID_ = toyID;
    if (!form->init()) {
        // Drops the one reference new gave; the form is not yet in the autorelease pool.
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

ToyRepairForm::ToyRepairForm() : Form(WINDOW_ID_TOY_REPAIR) {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { canelOperation(sender); }, NOTIFY_CANCEL);
}

ToyRepairForm::~ToyRepairForm() {
    // The observer's lambda holds a plain pointer to this form, so it must not outlive it. This
    // also runs after a failed init, since the constructor registered it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool ToyRepairForm::init() {
    if (!Form::init())
        return false;
    createUI();
    // A missing layout or toy record makes create return null, and the shelf then puts its toy
    // back.
    return root_ != nullptr && toy_ != nullptr;
}

UIGuideForm* ToyRepairForm::guide() {
    return dynamic_cast<UIGuideForm*>(UIManager::findForm(WINDOW_ID_GUIDE));
}

void ToyRepairForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    using engine::ui::Helper;
    gamePanel_ = Helper::seekWidgetByName(root_, "Panel_Game");
    itemPanel_ = Helper::seekWidgetByName(root_, "Panel_Item");
    toolsPanel_ = Helper::seekWidgetByName(root_, "Panel_Tools");
    if (gamePanel_)
        gamePanel_->setLocalZOrder(Z_PANEL_GAME);
    if (itemPanel_)
        itemPanel_->setLocalZOrder(Z_PANEL_ITEM);
    if (toolsPanel_)
        toolsPanel_->setLocalZOrder(Z_PANEL_TOOLS);
    toy_ = ItemList::getInstance()->getToyByID(toyID_);
    if (!toy_) {
        engine::log("ToyRepairForm: no toy record %d", toyID_);
        return;
    }

    tray_ = Helper::seekWidgetByName(toolsPanel_, "Img_Tray");
    trayDot1_ = Helper::seekWidgetByName(toolsPanel_, "Img_Tray_Dot1");
    trayDot2_ = Helper::seekWidgetByName(toolsPanel_, "Img_Tray_Dot2");
    // Starts at the second dot, the place the tray later slides from.
    if (tray_ && trayDot2_)
        tray_->setPosition(trayDot2_->getPosition());
    hideWidgetItem(tray_);

    // Drawing this transparent disc with (ONE, ZERO) cuts a hole into the dirt.
    eraser_ = engine::DrawNode::create();
    eraser_->drawSolidCircle(Vec2::ZERO, ERASER_RADIUS, 0, ERASER_SEGMENTS,
                             engine::Color4B(0, 0, 0, 0));
    // Usual alpha blending would let a disc of alpha 0 change nothing; here its pixels replace
    // those of the dirt.
    eraser_->setBlendFunc(engine::BlendFunc::DISABLE);

    prepareRepaireWidget();
    prepareToolsItem();

    closeButton_ = Helper::seekWidgetByName(root_, "Btn_Close");
    if (closeButton_) {
        delayShowNode(closeButton_, CLOSE_SHOW_DELAY_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
        closeButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            // finishing_ is checked again in finishRepaireLayer, because the repair may end by
            // itself in the half second before the delayed call.
            if (type != Widget::TouchEventType::ENDED || finishing_)
                return;
            delayEnableWidget(closeButton_, DISABLE_SECONDS);
            delayExecute(this, DISABLE_SECONDS, [this] { canelOperation(nullptr); });
        });
    }
}

void ToyRepairForm::prepareRepaireWidget() {
    toyNode_ = engine::LayoutLoader::createNode(TOY_LAYOUT);
    if (!toyNode_)
        return;
    toyNode_->setPosition(gamePanel_ ? gamePanel_->convertToNodeSpace(originPos_) : originPos_);
    toyNode_->setScale(TOY_SMALL_SCALE);
    if (gamePanel_)
        gamePanel_->addChild(toyNode_, Z_TOY);
    else
        root_->addChild(toyNode_, Z_TOY);
    hideWidgetItem(toyNode_);
    // Taken after the toy was added, as the target has to be in its parent's coordinates.
    Vec2 centre = toyNode_->getParent()->convertToNodeSpace(windowCenter());
    toyNode_->runAction(engine::Spawn::create({engine::MoveTo::create(FLIGHT_SECONDS, centre),
                                               engine::ScaleTo::create(FLIGHT_SECONDS, 1.0f)}));

    toyPart_ = engine::ui::Helper::seekChildByName(toyNode_, toy_->Node_Name);
    // Without the toy's node no tool is wired up below.
    if (!toyPart_)
        return;
    toyPart_->setVisible(true);

    switch (toy_->Type) {
        case REPAIR_SEW:
            stitchCount_ = 0;
            needle_ = engine::ui::Helper::seekWidgetByName(tray_, "Img_Neelde");
            if (needle_) {
                recordPosition(needle_);
                needle_->setVisible(true);
                needle_->setTouchEnabled(true);
                // The needle goes to opacity 0 while it is held; without cascading, its glow child
                // stays visible.
                needle_->setCascadeOpacityEnabled(false);
                needle_->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) {
                    onTouchNeedleCallback(s, t);
                });
            }
            break;
        case REPAIR_CLEAN: {
            rag_ = engine::ui::Helper::seekWidgetByName(tray_, "Img_Rag");
            if (rag_) {
                recordPosition(rag_);
                rag_->setVisible(true);
                rag_->setTouchEnabled(true);
                rag_->setCascadeOpacityEnabled(false);
                rag_->addTouchEventListener(
                    [this](engine::Ref* s, Widget::TouchEventType t) { onTouchRagCallback(s, t); });
                ragDot_ = engine::ui::Helper::seekWidgetByName(rag_, "Img_Rag_Dot");
            }
            engine::Sprite* dirt = engine::Sprite::createWithSpriteFrameName(toy_->RepiareMask);
            if (dirt) {
                // With the corner as anchor the picture covers the texture exactly; a centred one
                // would lie three quarters outside it.
                dirt->setAnchorPoint(Vec2::ZERO);
                dirt->setPosition(Vec2::ZERO);
                const engine::Size& size = dirt->getContentSize();
                dirtLayer_ = engine::RenderTexture::create(static_cast<int>(size.width),
                                                           static_cast<int>(size.height));
            }
            if (dirtLayer_) {
                dirtLayer_->begin();
                dirtLayer_->visitNode(dirt);
                dirtLayer_->end();
                dirtLayer_->setAnchorPoint(Vec2::ZERO);
                dirtLayer_->setPosition(Vec2::ZERO);
                toyPart_->addChild(dirtLayer_);
                // Counted right after the dirt is painted, so it is the full amount that
                // dirtLeftRatio divides by.
                dirtTotal_ = countDirtPixels();
            } else {
                engine::log("ToyRepairForm: toy %d has no dirt picture \"%s\"; it counts as clean",
                            toyID_, toy_->RepiareMask.c_str());
            }
            hideSubWidgetByName(toyPart_, "Img_Repair_Mask");
            break;
        }
        case REPAIR_PARTS:
            preparePartWidgets();
            break;
        default:
            engine::log("ToyRepairForm: toy %d has unknown repair type %d", toyID_, toy_->Type);
            break;
    }
}

void ToyRepairForm::preparePartWidgets() {
    for (int n = 1; n <= toy_->PartCount; ++n) {
        // A missing widget is stored as null, which keeps chip n at index n - 1 in both lists.
        partMasks_.push_back(getChildWidgetByName(toyPart_, numbered("Img_Repair_Chip%d_Mask", n)));
        partImages_.push_back(getChildWidgetByName(toyPart_, numbered("Img_Repair_Chip%d", n)));
    }
    // Never more parts than the toy has, so the draw always ends.
    const int count = std::min(PARTS_MISSING, toy_->PartCount);
    // Repeats are thrown away: with five parts, draws of 2, 2 and 4 give the indexes 2 and 4. For
    // a toy without parts the count is 0, so the remainder by PartCount is never taken.
    while (static_cast<int>(drawnParts_.size()) < count) {
        int index = static_cast<int>(engine::Random::nextInt() % toy_->PartCount);
        if (std::find(drawnParts_.begin(), drawnParts_.end(), index) == drawnParts_.end())
            drawnParts_.push_back(index);
    }
    for (size_t k = 0; k < drawnParts_.size(); ++k) {
        const int index = drawnParts_[k];
        Widget* mask = partMasks_[index];
        Widget* image = partImages_[index];
        if (mask)
            mask->setVisible(false);
        if (!image)
            continue;
        image->setVisible(false);
        Widget* loose = image->clone();
        // The image in the toy was hidden just above, and a clone takes over that state.
        loose->setVisible(true);
        // The order of drawing picks the slot: the first part drawn goes to Img_Chips_Dot1,
        // whatever its number in the toy.
        if (Widget* dot = getChildWidgetByName(tray_, numbered("Img_Chips_Dot%d", int(k) + 1)))
            loose->setPosition(dot->getPosition());
        recordPosition(loose);
        tray_->addChild(loose);
        ItemWidget* item = ItemFactory::getInstance()->create(loose, ITEM_NORMAL, PART_ITEM_ID);
        // A part without an item is not in partWidgets_, so the repair does not wait for it.
        if (!item)
            continue;
        // The tag is the part's index in partMasks_ and partImages_, which the three handlers
        // below look up by it.
        item->setTag(index);
        item->setTargetWidget(image);
        item->touchCallback = [this](ItemWidget* w) { onPartTouch(w); };
        item->releaseCallback = [this](ItemWidget* w) { onPartRelease(w); };
        item->triggerCallback = [this](ItemWidget* w) { onPartPlaced(w); };
        partWidgets_.push_back(item);
    }
}

void ToyRepairForm::prepareToolsItem() {
    if (!tray_)
        return;
    if (trayDot2_)
        tray_->setPosition(trayDot2_->getPosition());
    // Without the first dot the target is where the tray already stands; the sequence still runs
    // and its last step comes after two seconds.
    Vec2 shown = trayDot1_ ? trayDot1_->getPosition() : tray_->getPosition();
    tray_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(TRAY_DELAY_SECONDS),
         engine::MoveTo::create(TRAY_SLIDE_SECONDS, shown), engine::CallFunc::create([this] {
             // A toy without missing parts is whole already.
             if (toy_->Type == REPAIR_PARTS && drawnParts_.empty()) {
                 repaired_ = true;
                 finishRepaireLayer();
                 return;
             }
             showGuide();
         })}));
}

Vec2 ToyRepairForm::recordedWorldPosition(engine::Node* node) const {
    if (!node || !node->getParent())
        return Vec2::ZERO;
    // Uses the parent's present place, so the result stays right after the tray has moved.
    return node->getParent()->convertToWorldSpace(kel::KelUtils::toPoint(node->getUserText()));
}

void ToyRepairForm::showGuide() {
    UIGuideForm* hint = guide();
    if (!hint || !toy_ || finishing_)
        return;
    switch (toy_->Type) {
        case REPAIR_SEW:
            if (needle_)
                hint->showSlideGuide(recordedWorldPosition(needle_),
                                     worldOf(getChildWidgetByName(toyPart_, "Img_Repair_Damage1")));
            break;
        case REPAIR_CLEAN:
            if (rag_)
                hint->showSlideGuide(recordedWorldPosition(rag_), worldOf(toyNode_));
            break;
        case REPAIR_PARTS:
            hint->showSlideGuide(worldOf(trayDot1_), worldOf(toyNode_));
            break;
        default:
            break;
    }
}

void ToyRepairForm::cancelGuide() {
    if (UIGuideForm* hint = guide())
        hint->autoHideGuide();
}

// --- Sewing ------------------------------------------------------------------------------

void ToyRepairForm::onTouchNeedleCallback(engine::Ref*, Widget::TouchEventType type) {
    // repaired_ is checked too, because the last damage picture fades for a second before
    // finishing_ is set.
    if (!needle_ || finishing_ || repaired_)
        return;
    Widget* glow = getChildWidgetByName(needle_, "Img_Neelde_Animation");
    engine::Node* parent = needle_->getParent();
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            playSound(SoundManage::SOUND_BUTTON);
            cancelGuide();
            // A return flight still under way would pull the needle out of the hand.
            needle_->stopAllActions();
            needle_->setPosition(parent->convertToNodeSpace(needle_->getTouchBeganPosition()));
            needle_->setOpacity(0);
            if (glow)
                glow->setVisible(true);
            break;
        case Widget::TouchEventType::MOVED: {
            needle_->setPosition(parent->convertToNodeSpace(needle_->getTouchMovePosition()));
            // Contact is tested with this child block, not with the needle's whole rectangle.
            Widget* tip = getChildWidgetByName(needle_, "Img_Neelde_Block");
            // The target is the first damage picture for each stitch, whichever one is showing by
            // then.
            Widget* damage = getChildWidgetByName(toyPart_, "Img_Repair_Damage1");
            if (!tip || !damage ||
                !lCGTools::toWorldRect(tip).intersectsRect(lCGTools::toWorldRect(damage)))
                break;
            needle_->setOpacity(255);
            needle_->setVisible(false);
            if (glow)
                glow->setVisible(false);
            // Untouchable while it goes home, so this touch ends here.
            restoreAndDisableWidget(needle_, NEEDLE_HOME_SECONDS, 0);
            playStitch();
            break;
        }
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            needle_->setPosition(parent->convertToNodeSpace(needle_->getTouchEndPosition()));
            needle_->setOpacity(255);
            if (glow)
                glow->setVisible(false);
            restoreWidgetPosition(needle_, RETURN_SECONDS);
            showGuide();
            delayEnableWidget(needle_, DISABLE_SECONDS);
            break;
    }
}

void ToyRepairForm::playStitch() {
    // Built at the first stitch and used again for the later ones.
    if (!stitchAnimation_) {
        stitchAnimation_ =
            engine::SkeletonAnimation::createWithJsonFile(STITCH_JSON, STITCH_ATLAS, 1);
        if (!stitchAnimation_) {
            // Without the animation the stitch still counts.
            onStitchEnd();
            return;
        }
        toolsPanel_->addChild(stitchAnimation_, Z_STITCH, TAG_STITCH);
        stitchAnimation_->setScale(STITCH_SCALE);
    }
    stitchAnimation_->setVisible(false);
    // No stitch done yet gives dot 1, two done give dot 3, and from three on it stays at dot 4.
    int dot = std::min(stitchCount_ + 1, LAST_STITCH_DOT);
    if (Widget* place = getChildWidgetByName(toyPart_, numbered("Img_Repair_Dot%d", dot)))
        stitchAnimation_->setPosition(toolsPanel_->convertToNodeSpace(worldOf(place)));
    stitchAnimation_->setRotation(STITCH_ROTATION);
    engine::TrackEntry* entry = stitchAnimation_->setAnimation(0, STITCH_ANIMATION, false);
    // Drops a show step left from the stitch before, so it cannot run next to the new one.
    stitchAnimation_->stopAllActions();
    stitchAnimation_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(STITCH_SHOW_DELAY_SECONDS), engine::CallFunc::create([this] {
             playSound(SOUND_STITCH);
             stitchAnimation_->setVisible(true);
         })}));
    // No track entry means no completion call, so the stitch is counted here.
    if (!entry) {
        onStitchEnd();
        return;
    }
    stitchAnimation_->setTrackCompleteListener(entry, [this](engine::TrackEntry*) {
        // Run after the animation's own bookkeeping, outside its listener.
        stitchAnimation_->runAction(engine::CallFunc::create([this] { onStitchEnd(); }));
    });
}

void ToyRepairForm::onStitchEnd() {
    // The animation can complete after closing has begun; that stitch no longer counts.
    if (finishing_)
        return;
    if (stitchAnimation_) {
        stitchAnimation_->stopAllActions();
        stitchAnimation_->setVisible(false);
    }
    ++stitchCount_;
    // Hides the whole set and then shows the next one: after the first stitch stitchCount_ is 1
    // and Img_Repair_Damage2 appears.
    for (int n = 1; n <= DAMAGE_PICTURES; ++n)
        hideSubWidgetByName(toyPart_, numbered("Img_Repair_Damage%d", n));
    if (stitchCount_ < STITCHES_NEEDED) {
        Widget* damage =
            getChildWidgetByName(toyPart_, numbered("Img_Repair_Damage%d", stitchCount_ + 1));
        if (damage) {
            damage->setVisible(true);
            addStarAt(worldOf(damage));
        }
        showGuide();
        return;
    }
    // Set before the fade, so needle touches are ignored from here on and a close during the fade
    // still reports the toy as repaired.
    repaired_ = true;
    Widget* last = getChildWidgetByName(toyPart_, numbered("Img_Repair_Damage%d", DAMAGE_PICTURES));
    playSound(SoundManage::SOUND_ITEM_DONE);
    if (!last) {
        finishRepaireLayer();
        return;
    }
    last->setVisible(true);
    addStarAt(worldOf(last));
    last->runAction(
        engine::Sequence::create({engine::FadeOut::create(LAST_DAMAGE_FADE_SECONDS),
                                  engine::CallFunc::create([this] { finishRepaireLayer(); })}));
}

// --- Cleaning ----------------------------------------------------------------------------

void ToyRepairForm::onTouchRagCallback(engine::Ref*, Widget::TouchEventType type) {
    if (!rag_ || finishing_ || repaired_)
        return;
    engine::Node* parent = rag_->getParent();
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            playSound(SoundManage::SOUND_BUTTON);
            cancelGuide();
            rag_->stopAllActions();
            rag_->setPosition(parent->convertToNodeSpace(rag_->getTouchBeganPosition()));
            break;
        case Widget::TouchEventType::MOVED:
            rag_->setPosition(parent->convertToNodeSpace(rag_->getTouchMovePosition()));
            // The dot marks the rubbing point; a rag without one rubs at its own position.
            rubAt(worldOf(ragDot_ ? ragDot_ : rag_));
            break;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            onRagReleased();
            break;
    }
}

void ToyRepairForm::rubAt(const Vec2& worldPoint) {
    if (!dirtLayer_)
        return;
    eraser_->setPosition(dirtLayer_->convertToNodeSpace(worldPoint));
    // begin does not clear the texture, so each hole adds to the earlier ones.
    dirtLayer_->begin();
    dirtLayer_->visitNode(eraser_.get());
    dirtLayer_->end();
    // The flag keeps a stream of moves from restarting the sound each time. The rag's own position
    // decides here, not the dot that does the rubbing.
    if (!rubSoundPlaying_ && lCGTools::toWorldRect(dirtLayer_).containsPoint(worldOf(rag_))) {
        rubSoundPlaying_ = true;
        playSound(SOUND_RUB);
        delayExecute(this, RUB_SOUND_SECONDS, [this] { rubSoundPlaying_ = false; });
    }
}

void ToyRepairForm::onRagReleased() {
    rubSoundPlaying_ = false;
    restoreWidgetPosition(rag_, RETURN_SECONDS);
    // Stops every effect, not just the rubbing, so the done sound has to be played after it.
    SoundManage::instance()->stopAllEffects();
    delayEnableWidget(rag_, DISABLE_SECONDS);
    // Measured on release and not on each move, since it reads the whole texture back.
    if (dirtLeftRatio() >= DIRT_LEFT_CLEAN) {
        showGuide();
        return;
    }
    // Keeps the rag from rubbing on during the half second before the ending.
    repaired_ = true;
    addStarAt(worldOf(toyNode_));
    playSound(SoundManage::SOUND_ITEM_DONE);
    delayExecute(this, CLEAN_FINISH_DELAY_SECONDS, [this] { finishRepaireLayer(); });
}

int ToyRepairForm::countDirtPixels() const {
    if (!dirtLayer_)
        return 0;
    engine::Image* image = dirtLayer_->newImage();
    // An unreadable picture counts as zero dirt, which onRagReleased takes as clean.
    if (!image)
        return 0;
    // Every fourth byte is an alpha; walking the buffer itself never leaves it.
    int count = 0;
    const uint8_t* data = image->getData();
    // A pixel is four bytes with alpha last, so two pixels have theirs at offsets 3 and 7. Faint
    // dirt counts as much as dense dirt: any alpha above 0 adds one.
    for (size_t at = 3; at < image->getDataLen(); at += 4)
        count += data[at] != 0 ? 1 : 0;
    // newImage hands over a reference, so it is given back here.
    image->release();
    return count;
}

float ToyRepairForm::dirtLeftRatio() const {
    // Also avoids a division by zero when nothing was painted; a toy without dirt is clean at the
    // first release of the rag.
    if (dirtTotal_ <= 0)
        return 0;
    // With 2000 pixels at the start and 300 left this gives 0.15; dividing as integers would give
    // 0 as soon as one pixel was gone.
    return static_cast<float>(countDirtPixels()) / static_cast<float>(dirtTotal_);
}

// --- Parts -------------------------------------------------------------------------------

void ToyRepairForm::onPartTouch(ItemWidget* item) {
    playSound(SoundManage::SOUND_BUTTON);
    cancelGuide();
    if (Widget* mask = partMasks_[item->getTag()])
        mask->setVisible(true);
}

void ToyRepairForm::onPartRelease(ItemWidget* item) {
    if (Widget* mask = partMasks_[item->getTag()])
        mask->setVisible(false);
    // Once each part is placed there is nothing left to hint at.
    if (!allPartsPlaced())
        showGuide();
}

void ToyRepairForm::onPartPlaced(ItemWidget* item) {
    if (finishing_)
        return;
    item->setEnabled(false);
    // Has to be set before allPartsPlaced is asked, or the last part would never end the repair.
    item->isFinished = true;
    if (Widget* placeholder = item->getPlaceholder())
        placeholder->setVisible(false);
    if (Widget* mask = partMasks_[item->getTag()])
        mask->setVisible(false);
    // The toy's own image, hidden when the part was drawn, takes the place of the loose copy.
    if (Widget* image = partImages_[item->getTag()]) {
        image->setVisible(true);
        addStarAt(worldOf(image));
    }
    playSound(SOUND_PART);
    if (!allPartsPlaced()) {
        showGuide();
        return;
    }
    repaired_ = true;
    playSound(SoundManage::SOUND_ITEM_DONE);
    finishRepaireLayer();
}

bool ToyRepairForm::allPartsPlaced() const {
    return std::all_of(partWidgets_.begin(), partWidgets_.end(),
                       [](const ItemWidget* w) { return w->isFinished; });
}

// --- Ending --------------------------------------------------------------------------------

void ToyRepairForm::addStarAt(const Vec2& worldPoint) {
    addParticleOnNode(PARTICLE_STAR, this, convertToNodeSpace(worldPoint), FORM_Z_EFFECT);
}

void ToyRepairForm::canelOperation(engine::Ref*) {
    // Closing ends the repair unrepaired, so the shelf gets its toy back.
    finishRepaireLayer();
}

void ToyRepairForm::finishRepaireLayer() {
    // A finished repair, the close button and the cancel notice can all arrive; the first one wins
    // and the callback runs once.
    if (finishing_)
        return;
    finishing_ = true;
    cancelGuide();
    for (Widget* tool : {needle_, rag_})
        if (tool)
            tool->setTouchEnabled(false);
    for (ItemWidget* part : partWidgets_)
        part->setEnabled(false);
    if (tray_)
        tray_->setVisible(false);
    if (toyNode_) {
        // A close during the flight in would otherwise leave two movements working against each
        // other.
        toyNode_->stopAllActions();
        // The toy lands 50 points above its start: (300, 200) leads back to (300, 250) in world
        // coordinates.
        Vec2 home =
            toyNode_->getParent()->convertToNodeSpace(originPos_ + Vec2(0, HOME_RAISE_POINTS));
        toyNode_->runAction(
            engine::Spawn::create({engine::MoveTo::create(FLIGHT_SECONDS, home),
                                   engine::ScaleTo::create(FLIGHT_SECONDS, TOY_SMALL_SCALE)}));
    }
    delayExecute(this, FLIGHT_SECONDS, [this] {
        // Comes before the callback, after which the form may be gone.
        finishModuleWork();
        if (toyNode_) {
            toyNode_->removeFromParent();
            toyNode_ = nullptr;
            // The part and the dirt layer lie below the toy node and go with it, so their pointers
            // are cleared too.
            toyPart_ = nullptr;
            dirtLayer_ = nullptr;
        }
        // The owner removes this form in the callback: nothing of it is touched afterwards.
        if (repairCallback_) {
            // A local copy, because removing the form can destroy repairCallback_ while it is
            // still running.
            RepairCallback callback = repairCallback_;
            callback(repaired_);
        }
    });
}

void ToyRepairForm::finishModuleWork() {
    cancelGuide();
    ResourceManager::getInstance()->delayClearMemory();
}
