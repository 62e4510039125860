// Fresh temporary folders and file names of the running test, unique per process: test
// binaries of several build folders may run at the same time and must not share a save
// store or a file.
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

// "<folder of this process>/<name>": a file name no other test process uses (test binaries
// of several build folders, or several worktrees, share one temporary folder). The folder
// is made on first use and removed when the process ends.
inline std::string uniqueTempPath(const std::string& name) {
    struct ProcessFolder {
        std::filesystem::path path;
        ProcessFolder() {
            std::string pattern =
                (std::filesystem::path(::testing::TempDir()) / "bd-files-XXXXXX").string();
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            if (mkdtemp(buffer.data()))
                path = buffer.data();
        }
        ~ProcessFolder() {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
    };
    static ProcessFolder folder;
    if (folder.path.empty()) {
        ADD_FAILURE() << "cannot create a temporary folder in " << ::testing::TempDir();
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }
    return (folder.path / name).string();
}

}  // namespace bdtest
