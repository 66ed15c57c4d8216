#include "launcher/KrPayloadSection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::vector<std::uint8_t> launcherImage()
{
    std::ifstream in(RACKMOOR_LAUNCHER_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PayloadSection, WritesTheOffsetLittleEndianIntoEightBytesOfTheLauncher)
{
    const auto original = launcherImage();
    ASSERT_FALSE(original.empty());
    auto image = original;
    KrPayloadSection::writeOffset(image, 0x0807060504030201);

    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < image.size(); ++i)
        if (image[i] != original[i])
            changed.push_back(i);
    ASSERT_EQ(changed.size(), 8u) << "the section starts out holding 0";
    for (std::size_t b = 0; b < 8; ++b) {
        EXPECT_EQ(changed[b], changed[0] + b);
        EXPECT_EQ(image[changed[b]], static_cast<std::uint8_t>(b + 1));
    }
}

TEST(PayloadSection, RefusesFilesWithoutTheSection)
{
    std::vector<std::uint8_t> text{'#', '!', '/', 'b', 'i', 'n'};
    EXPECT_THROW(KrPayloadSection::writeOffset(text, 1), std::runtime_error);
    auto image = launcherImage();
    image.resize(image.size() / 2); // the section table is at the end
    EXPECT_THROW(KrPayloadSection::writeOffset(image, 1), std::runtime_error);
}

} // namespace
