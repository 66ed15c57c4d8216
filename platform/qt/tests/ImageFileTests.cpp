#include "platform/gui/GuiApplication.h"
#include "platform/gui/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

TEST(ImageFile, APngReadsBackPixelForPixel)
{
    const platform::GuiApplication application;
    const auto path = (std::filesystem::temp_directory_path() / "rackmoor-image-file-test.png").string();
    // Three columns, two rows, bottom row first.
    const platform::RgbImage image{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 250, 251, 252}};
    ASSERT_EQ(platform::ImageFile::writePng(path, image), "");
    const auto back = platform::ImageFile::read(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgbRowsFromBottom, image.rgbRowsFromBottom);
}

TEST(ImageFile, SaysWhyItCannotWrite)
{
    const platform::GuiApplication application;
    EXPECT_NE(platform::ImageFile::writePng("/nonexistent-folder/x.png", {1, 1, {0, 0, 0}}), "");
    EXPECT_NE(platform::ImageFile::writePng("/tmp/x.png", {2, 2, {0, 0, 0}}), "") << "too few pixels";
    EXPECT_FALSE(platform::ImageFile::read("/nonexistent-folder/x.png"));
}

/// Sets an environment variable for the object's life.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GuiApplication, TellsWhenThereIsNoDisplay)
{
    const Environment xcb("QT_QPA_PLATFORM", nullptr);
    EXPECT_EQ(platform::GuiApplication::displayProblem(), std::nullopt) << "the tests run with a display";
    {
        const Environment none("DISPLAY", nullptr);
        EXPECT_EQ(platform::GuiApplication::displayProblem(), "no display (DISPLAY is not set)");
    }
    {
        const Environment unreachable("DISPLAY", ":4711");
        EXPECT_EQ(platform::GuiApplication::displayProblem(), "cannot connect to the display :4711");
    }
    const Environment offscreen("QT_QPA_PLATFORM", "offscreen");
    const Environment none("DISPLAY", nullptr);
    EXPECT_EQ(platform::GuiApplication::displayProblem(), std::nullopt) << "another window system is trusted";
}

} // namespace
