// What both loading forms share: the loading layout with its invisible holder, the loading
// skeleton played once, the sprite sheets of resource group 2 and the 4-second wait.
#pragma once

#include "GUI/Form/Form.h"
#include "engine/TrackEntry.h"

class LoadingScreenForm : public Form {
  public:
    static constexpr float SHOW_SECONDS = 4.0f;
    static constexpr int RESOURCE_GROUP = 2;

    bool init() override;

    // The root of "ui/UI_Loading.csb", or null when it could not be loaded.
    engine::Node* getRootNode() const { return rootNode_; }
    // The skeleton's entry on track 0, or null.
    engine::TrackEntry* getTrackEntry() const { return trackEntry_.get(); }

  protected:
    // Loads resource group 2.
    explicit LoadingScreenForm(WINDOW_ID id);

    void createUI();
    // Before the skeleton: what covers the layout (the start-up white card).
    virtual void addCover() {}
    // After the skeleton: room for a native advert.
    virtual void fitNativeAdvert(engine::Node* holder) {}
    // The loading screen has been shown for SHOW_SECONDS.
    virtual void onShownLongEnough() = 0;

  private:
    engine::Node* rootNode_ = nullptr;
    engine::RefPtr<engine::TrackEntry> trackEntry_;
};
