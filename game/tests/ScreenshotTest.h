#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

/// A test that writes pictures for the docs into the folder
/// RACKMOOR_SCREENSHOTS names; without one it is skipped.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv("RACKMOOR_SCREENSHOTS");
        if (!folder)
            GTEST_SKIP() << "RACKMOOR_SCREENSHOTS names no folder";
        folder_ = folder;
    }

    std::filesystem::path folder_;
};
