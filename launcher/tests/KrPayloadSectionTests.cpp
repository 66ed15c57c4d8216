#include "launcher/KrPayloadSection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <cstring>
#include <elf.h>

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

TEST(PayloadSection, NamesPlacedPastTheFileAreNotRead)
{
    // The section names' table said to lie just below 2^64: an offset that
    // wraps around when added to a name's place.
    auto image = launcherImage();
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    const std::uint64_t namesHeader = header.e_shoff + header.e_shstrndx * sizeof(Elf64_Shdr);
    const std::uint64_t farAway = ~std::uint64_t(0) - 7;
    std::memcpy(image.data() + namesHeader + offsetof(Elf64_Shdr, sh_offset), &farAway, sizeof farAway);
    EXPECT_THROW(KrPayloadSection::writeOffset(image, 1), std::runtime_error);
}

} // namespace
