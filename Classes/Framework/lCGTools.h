// The layout and geometry helpers the game's forms use (see SharedTools).
#pragma once

#include "Framework/SharedTools.h"

class lCGTools : public SharedTools {
  public:
    static lCGTools* getInstance();

  private:
    lCGTools() = default;
};
