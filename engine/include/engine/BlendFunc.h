// How a drawn source is combined with what is already on the target: the two factors of
// the classic blend equation, and the few pairs the renderer supports.
#pragma once

#include <cstdint>

namespace engine {

// The numeric values are the conventional ones, so content that stores factors as numbers
// (particle files, layouts) can be read directly.
enum class BlendFactor : uint32_t {
    ZERO = 0,
    ONE = 1,
    SRC_COLOR = 0x0300,
    ONE_MINUS_SRC_COLOR = 0x0301,
    SRC_ALPHA = 0x0302,
    ONE_MINUS_SRC_ALPHA = 0x0303,
    DST_ALPHA = 0x0304,
    ONE_MINUS_DST_ALPHA = 0x0305,
    DST_COLOR = 0x0306,
    ONE_MINUS_DST_COLOR = 0x0307,
};

// The renderer works on premultiplied pixels and maps a pair to the nearest compositing
// operator: (ONE, ZERO) replaces (drawing transparent black cuts a hole); (ONE or SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA) is normal alpha blending; (ONE or SRC_ALPHA, ONE) adds;
// (ZERO, ONE_MINUS_SRC_ALPHA) erases by the source's alpha; (DST_COLOR, *) multiplies.
// Any other pair falls back to normal blending.
struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr BlendFunc() = default;
    constexpr BlendFunc(BlendFactor source, BlendFactor destination)
        : src(source), dst(destination) {}
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Normal blending of premultiplied pictures (the default of every node).
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Normal blending written the straight-alpha way; drawn the same as the above.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // (ONE, ZERO): the source replaces the target, alpha included.
    static const BlendFunc DISABLE;
    static const BlendFunc ADDITIVE;
};

}  // namespace engine
