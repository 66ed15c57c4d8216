#include "launcher/KrPayloadSection.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

// Headers are copied out of the image as they lie in the file.
static_assert(std::endian::native == std::endian::little);

namespace {

template <typename T>
T recordAt(const std::vector<std::uint8_t>& image, std::uint64_t offset)
{
    if (offset > image.size() || image.size() - offset < sizeof(T))
        throw std::runtime_error("the executable's headers run past its end");
    T record;
    std::memcpy(&record, image.data() + offset, sizeof(T));
    return record;
}

bool startsWith(const std::vector<std::uint8_t>& image, std::string_view magic)
{
    return image.size() >= magic.size() && std::memcmp(image.data(), magic.data(), magic.size()) == 0;
}

/// Writes the offset into the 8 bytes at `at`, once the section holding them
/// is known to have `size` bytes there.
void writeInto(std::vector<std::uint8_t>& image, std::uint64_t at, std::uint64_t size, std::uint64_t offset,
    std::string_view sectionName)
{
    if (size < 8 || at > image.size() || image.size() - at < 8)
        throw std::runtime_error("the section " + std::string(sectionName) + " cannot hold the offset");
    for (int b = 0; b < 8; ++b)
        image[at + b] = static_cast<std::uint8_t>(offset >> (8 * b));
}

[[noreturn]] void noSection(std::string_view sectionName)
{
    throw std::runtime_error("the executable has no section " + std::string(sectionName));
}

// The 64-bit ELF file's headers, as far as finding a section needs them.
constexpr std::string_view elfMagic = "\x7f" "ELF";

struct ElfFileHeader {
    std::uint8_t identification[16]; // magic, class, data encoding...
    std::uint16_t type;
    std::uint16_t machine;
    std::uint32_t version;
    std::uint64_t entry;
    std::uint64_t programHeaderOffset;
    std::uint64_t sectionHeaderOffset;
    std::uint32_t flags;
    std::uint16_t headerSize;
    std::uint16_t programHeaderSize;
    std::uint16_t programHeaderCount;
    std::uint16_t sectionHeaderSize;
    std::uint16_t sectionHeaderCount;
    std::uint16_t sectionNamesIndex;
};
static_assert(sizeof(ElfFileHeader) == 64);

struct ElfSectionHeader {
    std::uint32_t name; // offset into the section names' section
    std::uint32_t type;
    std::uint64_t flags;
    std::uint64_t address;
    std::uint64_t offset;
    std::uint64_t size;
    std::uint32_t link;
    std::uint32_t info;
    std::uint64_t alignment;
    std::uint64_t entrySize;
};
static_assert(sizeof(ElfSectionHeader) == 64);

void writeElfOffset(std::vector<std::uint8_t>& image, std::uint64_t offset)
{
    constexpr auto name = KrPayloadSection::elfName;
    constexpr int classAt = 4, dataEncodingAt = 5;
    constexpr std::uint8_t class64 = 2, littleEndian = 1;
    constexpr std::uint32_t sectionWithData = 1;

    const auto header = recordAt<ElfFileHeader>(image, 0);
    if (header.identification[classAt] != class64 || header.identification[dataEncodingAt] != littleEndian)
        throw std::runtime_error("not a 64-bit little-endian ELF executable");
    if (header.sectionHeaderSize != sizeof(ElfSectionHeader) || header.sectionNamesIndex >= header.sectionHeaderCount)
        throw std::runtime_error("the executable has no usable section table");
    const auto sectionAt = [&](std::uint64_t index) {
        return recordAt<ElfSectionHeader>(image, header.sectionHeaderOffset + index * sizeof(ElfSectionHeader));
    };
    const auto names = sectionAt(header.sectionNamesIndex);
    for (std::uint64_t i = 0; i < header.sectionHeaderCount; ++i) {
        const auto section = sectionAt(i);
        // The name with its terminating zero must lie inside the file; checked
        // by subtraction, since the headers' numbers can be anything.
        if (section.name >= names.size || names.offset > image.size() || section.name >= image.size() - names.offset)
            continue;
        const std::uint64_t nameAt = names.offset + section.name;
        if (image.size() - nameAt <= name.size() || std::memcmp(image.data() + nameAt, name.data(), name.size()) != 0
            || image[nameAt + name.size()] != 0)
            continue;
        if (section.type != sectionWithData)
            throw std::runtime_error("the section " + std::string(name) + " cannot hold the offset");
        writeInto(image, section.offset, section.size, offset, name);
        return;
    }
    noSection(name);
}

// The PE file's headers, as far as finding a section needs them.
struct PeFileHeader {
    std::uint32_t signature; // "PE\0\0"
    std::uint16_t machine;
    std::uint16_t numberOfSections;
    std::uint32_t timeDateStamp;
    std::uint32_t pointerToSymbolTable;
    std::uint32_t numberOfSymbols;
    std::uint16_t sizeOfOptionalHeader;
    std::uint16_t characteristics;
};
static_assert(sizeof(PeFileHeader) == 24);

struct PeSectionHeader {
    char name[8]; // padded with zeros; a name of 8 bytes has no terminator
    std::uint32_t virtualSize;
    std::uint32_t virtualAddress;
    std::uint32_t sizeOfRawData;
    std::uint32_t pointerToRawData;
    std::uint32_t pointerToRelocations;
    std::uint32_t pointerToLinenumbers;
    std::uint16_t numberOfRelocations;
    std::uint16_t numberOfLinenumbers;
    std::uint32_t characteristics;
};
static_assert(sizeof(PeSectionHeader) == 40);

void writePeOffset(std::vector<std::uint8_t>& image, std::uint64_t offset)
{
    constexpr auto name = KrPayloadSection::peName;
    static_assert(name.size() == sizeof(PeSectionHeader::name));
    constexpr std::uint64_t newHeaderPointerAt = 0x3c;
    constexpr std::uint32_t peSignature = 0x00004550;
    constexpr std::uint16_t amd64 = 0x8664;

    const std::uint64_t headerAt = recordAt<std::uint32_t>(image, newHeaderPointerAt);
    const auto header = recordAt<PeFileHeader>(image, headerAt);
    if (header.signature != peSignature)
        throw std::runtime_error("not a PE executable");
    if (header.machine != amd64)
        throw std::runtime_error("not an x86-64 PE executable");
    // Both terms are below 2^33: the sums cannot wrap.
    const std::uint64_t tableAt = headerAt + sizeof(PeFileHeader) + header.sizeOfOptionalHeader;
    for (std::uint64_t i = 0; i < header.numberOfSections; ++i) {
        const auto section = recordAt<PeSectionHeader>(image, tableAt + i * sizeof(PeSectionHeader));
        if (std::memcmp(section.name, name.data(), name.size()) != 0)
            continue;
        writeInto(image, section.pointerToRawData, section.sizeOfRawData, offset, name);
        return;
    }
    noSection(name);
}

} // namespace

void KrPayloadSection::writeOffset(std::vector<std::uint8_t>& image, std::uint64_t offset)
{
    if (startsWith(image, elfMagic))
        writeElfOffset(image, offset);
    else if (startsWith(image, "MZ"))
        writePeOffset(image, offset);
    else
        throw std::runtime_error("neither an ELF nor a PE executable");
}
