// The named blend-factor pairs.
#include "engine/BlendFunc.h"

namespace engine {

// Defines the shared source and destination factor pairs; cairoOperatorFor draws both alpha pairs
// as OVER, DISABLE as SOURCE and ADDITIVE as ADD.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED(BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA);
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED(BlendFactor::SRC_ALPHA,
                                                   BlendFactor::ONE_MINUS_SRC_ALPHA);
const BlendFunc BlendFunc::DISABLE(BlendFactor::ONE, BlendFactor::ZERO);
const BlendFunc BlendFunc::ADDITIVE(BlendFactor::SRC_ALPHA, BlendFactor::ONE);

}  // namespace engine
