// The hall's morning and closing: the time card, the cleaning chore, the preparation task
// at a hall object, and the door boards that open and close the shop. The hall owns one and
// answers its own morning and closing calls through it.
#pragma once

#include <functional>
#include <vector>

#include "GUI/Game/Forms/HallForm.h"

class HallDayFlow {
  public:
    explicit HallDayFlow(HallForm& hall) : hall_(hall) {}

    void newDayPrepare();
    void showCheckInLayer();
    void showShopCleaningMode();
    void showCleaningGuide();
    bool checkFinishClean() const;
    void hideShopCleaningMode();
    void showDailyWorkBeforeShopOpened();
    void finishPreparedToy();
    void showShopOpenAnimation();
    void showShopCloseAnimation();
    void finishOneDay();
    void showRateAppDialog();
    void onTouchMopCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchCleanerCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The preparation list emptied from the hall itself: the opening board follows 1 s later.
    void prepareListEmptied();

    int getCleaningKind() const { return cleaningKind_; }
    const std::vector<HallForm::CleaningPiece>& getDirtPieces() const { return dirtPieces_; }
    const std::vector<HallForm::CleaningPiece>& getWaterPieces() const { return waterPieces_; }
    // Today's tool: the mop for dirt, the cleaner for puddles.
    engine::ui::Widget* getCleaningTool() const;

  private:
    // The opening or closing door board; onClosed runs once the board has shrunk away.
    void showDoorBoard(bool opening, const std::function<void()>& onClosed);
    void replacePopContent(const char* layoutFile);
    void removePopContent();
    void onCheckInCardTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void playCheckInCard(engine::ui::Widget* card);
    void onToolTouch(engine::ui::Widget* tool, std::vector<HallForm::CleaningPiece>& pieces,
                     int heldSound, bool shrinkIntoTool, engine::ui::Widget::TouchEventType type);

    HallForm& hall_;
    std::vector<HallForm::CleaningPiece> dirtPieces_;
    std::vector<HallForm::CleaningPiece> waterPieces_;
    int cleaningKind_ = HallForm::CLEANING_KIND_DIRT;
    bool cleaningDone_ = false;
    bool checkInSwiped_ = false;
    bool dayFinished_ = false;
};
