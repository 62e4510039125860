// A named frame event of a layout timeline ("OnHit"), handed to the frame-event callback.
#pragma once

#include <string>

#include "engine/Frame.h"

namespace engine {

class EventFrame : public Frame {
  public:
    EventFrame(int frameIndex, Node* node, const std::string& event)
        : Frame(frameIndex, node), event_(event) {}

    const std::string& getEvent() const { return event_; }

  private:
    std::string event_;
};

}  // namespace engine
