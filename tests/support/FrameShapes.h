// The frame shapes a layout must hold at, for tests parameterised over them.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace bdtest {

struct FrameShape {
    const char* name;
    float width;
    float height;
};

// 4:3 tablets, the 16:9 and 2:1 phones and the tall 19.5:9 ones.
inline const FrameShape FRAME_SHAPES[] = {
    {"4x3", 1024, 768}, {"16x9", 1280, 720}, {"2x1", 2160, 1080}, {"19_5x9", 2340, 1080}};

// Names the parameterised cases after their shape.
inline std::string frameShapeName(const ::testing::TestParamInfo<FrameShape>& info) {
    return info.param.name;
}

}  // namespace bdtest
