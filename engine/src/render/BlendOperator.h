// The cairo compositing operator that draws a blend function; shared by the renderer and
// by the nodes that paint through cairo directly (particles).
#pragma once

#include <cairo.h>

#include "engine/BlendFunc.h"

namespace engine {

// Unknown combinations draw with the normal alpha blend.
inline cairo_operator_t cairoOperatorFor(const BlendFunc& blend) {
    using F = BlendFactor;
    const bool sourceOne = blend.src == F::ONE || blend.src == F::SRC_ALPHA;
    if (blend.src == F::ONE && blend.dst == F::ZERO)
        return CAIRO_OPERATOR_SOURCE;
    if (sourceOne && blend.dst == F::ONE)
        return CAIRO_OPERATOR_ADD;
    if (blend.src == F::ZERO && blend.dst == F::ONE_MINUS_SRC_ALPHA)
        return CAIRO_OPERATOR_DEST_OUT;
    if (blend.src == F::ZERO && blend.dst == F::ONE)
        return CAIRO_OPERATOR_DEST;
    if (blend.src == F::DST_COLOR)
        return CAIRO_OPERATOR_MULTIPLY;
    if (blend.src == F::ONE_MINUS_DST_COLOR && blend.dst == F::ONE)
        return CAIRO_OPERATOR_SCREEN;
    return CAIRO_OPERATOR_OVER;
}

}  // namespace engine
