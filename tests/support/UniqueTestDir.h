// A fresh temporary folder of the running test, unique per process: test binaries of
// several build folders may run at the same time and must not share a save store.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bdtest {

// "<temp>/<prefix>-<suite>-<test>-XXXXXX", created empty; the caller removes it.
inline std::filesystem::path makeUniqueTestDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix;
    if (info)
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterised names hold "/", which would make nested folders.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / (name + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        return {};
    }
    return std::filesystem::path(buffer.data());
}

}  // namespace bdtest
