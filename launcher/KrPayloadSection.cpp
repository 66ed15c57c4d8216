#include "launcher/KrPayloadSection.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <elf.h>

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
} // namespace

void KrPayloadSection::writeOffset(std::vector<std::uint8_t>& image, std::uint64_t offset)
{
    const auto header = recordAt<Elf64_Ehdr>(image, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_ident[EI_DATA] != ELFDATA2LSB)
        throw std::runtime_error("not a 64-bit little-endian ELF executable");
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        throw std::runtime_error("the executable has no usable section table");
    const auto sectionAt = [&](std::uint64_t index) {
        return recordAt<Elf64_Shdr>(image, header.e_shoff + index * sizeof(Elf64_Shdr));
    };
    const auto names = sectionAt(header.e_shstrndx);
    for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
        const auto section = sectionAt(i);
        // The name with its terminating zero must lie inside the file; checked
        // by subtraction, since the headers' numbers can be anything.
        if (section.sh_name >= names.sh_size || names.sh_offset > image.size()
            || section.sh_name >= image.size() - names.sh_offset)
            continue;
        const std::uint64_t nameAt = names.sh_offset + section.sh_name;
        if (image.size() - nameAt <= name.size() || std::memcmp(image.data() + nameAt, name.data(), name.size()) != 0
            || image[nameAt + name.size()] != 0)
            continue;
        if (section.sh_type != SHT_PROGBITS || section.sh_size < 8 || section.sh_offset > image.size()
            || image.size() - section.sh_offset < 8)
            throw std::runtime_error("the section " + std::string(name) + " cannot hold the offset");
        for (int b = 0; b < 8; ++b)
            image[section.sh_offset + b] = static_cast<std::uint8_t>(offset >> (8 * b));
        return;
    }
    throw std::runtime_error("the executable has no section " + std::string(name));
}
