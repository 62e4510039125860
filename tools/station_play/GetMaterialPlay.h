// The fridge station's moves: the door, and each material carried from the shelf to its
// place on the desk over the top of the screen.
#pragma once

#include "StationHands.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}
class GetMaterialForm;

namespace GetMaterialPlay {

// Material n (1..8) on the shelf, and its place on the desk (the needed five have one).
engine::Node* onShelf(GetMaterialForm* form, int n);
engine::Node* place(GetMaterialForm* form, int n);
// Taps the closed door when it takes touches.
bool openDoor(StationHands& hands, GetMaterialForm* form);
// Carries material n from the shelf to `to`.
void carry(StationHands& hands, GetMaterialForm* form, int n, const engine::Vec2& to);
// Carries material n onto its place and lets it settle.
void putInPlace(StationHands& hands, GetMaterialForm* form, int n);
// The first needed material still on the shelf and shown; 0 when there is none.
int nextNeeded(GetMaterialForm* form);

}  // namespace GetMaterialPlay
