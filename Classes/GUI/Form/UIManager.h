// The form registry: one slot per window id pointing at the live form of that id. A slot
// does not own its form; the form fills it when built and empties it when destroyed.
#pragma once

#include <array>

#include "Framework/Singleton.h"
#include "GUI/Form/WindowId.h"

class Form;

class UIManager : public kel::Singleton<UIManager> {
  public:
    // Stores form under id (replacing the previous occupant) and returns it; ids outside
    // 0..53 store nothing and give null.
    static Form* createForm(WINDOW_ID id, Form* form);
    // The live form of that id, or null (also for ids outside 0..53).
    static Form* findForm(WINDOW_ID id);
    // Empties the slot; ids outside 0..53 are ignored.
    static void releaseForm(WINDOW_ID id);

    static bool isValidId(WINDOW_ID id) { return id >= 0 && id < WINDOW_ID_COUNT; }

  private:
    friend class kel::Singleton<UIManager>;
    UIManager() = default;

    std::array<Form*, WINDOW_ID_COUNT> slots_{};
};
