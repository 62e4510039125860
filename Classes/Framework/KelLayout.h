// A portrait layout helper (640 x 960 base) with its own adaptation globals: places
// nodes relative to one of nine screen anchors and scales them by the portrait factors.
#pragma once

#include "engine/Geometry.h"

namespace engine {
class Node;
}

// Portrait design size and its factors over 640 x 960 (0 until KelLayoutInit runs).
extern float KEL_DEFAULT_W;
extern float KEL_DEFAULT_H;
extern float KEL_SCALE_X;
extern float KEL_SCALE_Y;

// A 3 x 3 grid read row by row from the bottom-left: row = alignment / 3, column =
// alignment % 3.
using KelAlignment = int;

enum EKelScale {
    EKEL_SCALE_NONE = 0,
    EKEL_SCALE_X = 1,
    EKEL_SCALE_Y = 2,
    EKEL_SCALE_XY = 3,
};

// Computes the portrait globals from the window size.
void KelLayoutInit();
// The factors, computing them first while they are still unset.
float KelGetScaleX();
float KelGetScaleY();
float KelGetCenterX();
float KelGetCenterY();
engine::Vec2 KelGetCenterXY();
// An offset relative to one of the nine anchors, as a window position.
engine::Vec2 KelGetScreenPoint(float x, float y, KelAlignment alignment);
engine::Vec2 KelGetScreenPoint(const engine::Vec2& offset, KelAlignment alignment);
// Places node at KelGetScreenPoint and applies the scale mode. Reads the globals as they
// are: run KelLayoutInit (or a getter) first.
void setRelativePos(engine::Node* node, float x, float y, KelAlignment alignment,
                    EKelScale scaleMode);
void setRelativePos(engine::Node* node, const engine::Vec2& offset, KelAlignment alignment,
                    EKelScale scaleMode);
