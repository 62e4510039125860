// The debug view of animated figures: when on, placeholder figures are captioned with the
// animation or movement they play. Off by default, so players never see content names.
#pragma once

namespace engine {

class FigureDebug {
  public:
    static void setEnabled(bool enabled);
    static bool isEnabled();
};

}  // namespace engine
