#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class KrRenderingContext;

namespace platform {
class GlSurface;
}

/// The application object that window-system surfaces and GL contexts need,
/// made before the first test of the process and destroyed after the last.
/// Including this header registers it.
class GlTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

inline ::testing::Environment* const glTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new GlTestEnvironment);

/// A fixture for tests against the real GL driver: each test starts as the
/// game does after start-up, with a fresh default rendering context current
/// and no window, and ends with the default context destroyed.
class GlTest : public ::testing::Test {
protected:
    GlTest();
    ~GlTest() override;

    void SetUp() override;
    void TearDown() override;

    /// Opens a hidden window of the view's pixel format and the given size,
    /// with a context that shares with the default context and is left
    /// current, as a view's is; the window closes when the test ends.
    std::shared_ptr<KrRenderingContext> openWindow(int width, int height);

private:
    std::vector<std::unique_ptr<platform::GlSurface>> windows_;
    std::vector<std::shared_ptr<KrRenderingContext>> windowContexts_;
};
