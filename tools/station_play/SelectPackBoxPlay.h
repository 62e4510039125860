// The box station's moves: a box of the list.
#pragma once

#include "StationHands.h"

class SelectPackBoxForm;

namespace SelectPackBoxPlay {

// Taps box `index` of the list and lets it fly onto the counter (or its offer come up);
// false when the list has no such box.
bool tapBox(StationHands& hands, SelectPackBoxForm* form, int index);

}  // namespace SelectPackBoxPlay
