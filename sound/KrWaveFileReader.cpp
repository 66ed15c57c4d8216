#include "sound/KrWaveFileReader.h"

#include "foundation/KrError.h"
#include "platform/files/PlatformFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t riffHeaderBytes = 12;  // "RIFF", its size, "WAVE": passed over unread
constexpr std::size_t chunkHeaderBytes = 8;  // the tag and the size of the chunk's body
constexpr std::string_view formatTag = "fmt ";
constexpr std::string_view dataTag = "data";

/// A chunk's body: where it starts in the file and the size its header declares.
struct Chunk {
    std::size_t body;
    std::uint32_t size;
};

struct ChunkLayout {
    Chunk format;
    Chunk data;
};

/// The file's bytes with the file's name, for reading numbers and raising
/// errors that say where.
class WaveBytes {
public:
    WaveBytes(std::span<const std::uint8_t> bytes, const std::string& fileName) : bytes_(bytes), fileName_(fileName) {}

    std::size_t size() const { return bytes_.size(); }
    std::span<const std::uint8_t> body(const Chunk& chunk) const { return bytes_.subspan(chunk.body, chunk.size); }

    bool hasTagAt(std::size_t position, std::string_view tag) const
    {
        return position + tag.size() <= size() && std::equal(tag.begin(), tag.end(), bytes_.begin() + position,
                                                              [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
    }

    /// The unsigned little-endian 32-bit number at `position`; the caller
    /// has checked that it lies within the file.
    std::uint32_t doubleWordAt(std::size_t position) const
    {
        return std::uint32_t(bytes_[position]) | std::uint32_t(bytes_[position + 1]) << 8 |
            std::uint32_t(bytes_[position + 2]) << 16 | std::uint32_t(bytes_[position + 3]) << 24;
    }

    /// The chunks found by their declared sizes, or nothing when the sizes do
    /// not lead from chunk to chunk as far as a data chunk after the format chunk.
    std::optional<ChunkLayout> walkChunks() const
    {
        std::optional<Chunk> format;
        std::size_t position = riffHeaderBytes;
        while (position <= size() && size() - position >= chunkHeaderBytes) {
            const Chunk chunk{position + chunkHeaderBytes, doubleWordAt(position + 4)};
            if (!format && hasTagAt(position, formatTag))
                format = chunk;
            else if (format && hasTagAt(position, dataTag))
                return ChunkLayout{*format, chunk};
            const std::size_t padded = std::size_t(chunk.size) + (chunk.size & 1);
            if (padded > size() - chunk.body)
                return std::nullopt;
            position = chunk.body + padded;
        }
        return std::nullopt;
    }

    /// The position just after the first `tag` at or after `from`; a tag
    /// that ends at the file's last byte does not count.
    std::optional<std::size_t> scanFor(std::string_view tag, std::size_t from) const
    {
        if (from >= size())
            return std::nullopt;
        const auto found = std::search(bytes_.begin() + from, bytes_.end(), tag.begin(), tag.end(),
                                       [](std::uint8_t b, char a) { return std::uint8_t(a) == b; });
        const std::size_t end = std::size_t(found - bytes_.begin()) + tag.size();
        if (found == bytes_.end() || end >= size())
            return std::nullopt;
        return end;
    }

    /// The chunk whose size field starts at `sizeField`, checked to lie within the file.
    Chunk chunkAt(std::string_view tag, std::size_t sizeField) const
    {
        if (size() - sizeField < 4)
            fail("unexpected end of file", "the size of chunk \"" + std::string(tag) + "\" at byte " +
                                               std::to_string(sizeField - tag.size()) + " is cut off");
        return {sizeField + 4, doubleWordAt(sizeField)};
    }

    /// Checks that `chunk` lies within the file.
    void checkWithinFile(std::string_view tag, const Chunk& chunk) const
    {
        if (chunk.size > size() - chunk.body)
            fail("chunk extends past the end of the file",
                 "chunk \"" + std::string(tag) + "\" at byte " + std::to_string(chunk.body - chunkHeaderBytes) +
                     " declares " + std::to_string(chunk.size) + " bytes, " + std::to_string(size() - chunk.body) +
                     " follow");
    }

    /// Checks that the format chunk fits the format record and lies within the file.
    void checkFormat(const Chunk& format) const
    {
        if (format.size > KrWAVEFORMATEX::size)
            fail("format chunk longer than the format record",
                 "chunk \"fmt \" at byte " + std::to_string(format.body - chunkHeaderBytes) + " declares " +
                     std::to_string(format.size) + " bytes, the record holds " + std::to_string(KrWAVEFORMATEX::size));
        checkWithinFile(formatTag, format);
    }

    [[noreturn]] void fail(const std::string& text, const std::string& what) const
    {
        throw KrError(text, fileName_ + ": " + what);
    }

private:
    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
};

/// Finds the chunks by the forward scan, for files whose chunk sizes do not add up.
ChunkLayout scanForChunks(const WaveBytes& file)
{
    const auto afterFormatTag = file.scanFor(formatTag, riffHeaderBytes);
    if (!afterFormatTag)
        file.fail("No fmt tag found.", "no \"fmt \" chunk");
    const Chunk format = file.chunkAt(formatTag, *afterFormatTag);
    file.checkFormat(format);
    const auto afterDataTag = file.scanFor(dataTag, format.body + format.size);
    if (!afterDataTag)
        file.fail("No data tag found.", "no \"data\" chunk after the format");
    return {format, file.chunkAt(dataTag, *afterDataTag)};
}

} // namespace

void KrWaveFileReader::readFile()
{
    waveFormatExStruct_ = {};
    sampleArray_.clear();
    // A device or a pipe could be endless; a wave file is a plain file.
    if (platform::FileSystem::kindOf(fileName_) == platform::PathKind::other)
        throw KrError("cannot read file", fileName_ + ": not a plain file");
    std::vector<std::uint8_t> contents;
    std::ifstream in(fileName_, std::ios::binary);
    char block[65536];
    while (in && (in.read(block, sizeof block) || in.gcount() > 0))
        contents.insert(contents.end(), block, block + in.gcount());
    if (!in.eof())
        throw KrError("cannot read file", fileName_ + ": " + std::strerror(errno));
    readContents(contents);
}

void KrWaveFileReader::readContents(std::span<const std::uint8_t> contents)
{
    // Nothing from an earlier read is answered after a failure.
    waveFormatExStruct_ = {};
    sampleArray_.clear();

    const WaveBytes file(contents, fileName_);
    if (file.size() < riffHeaderBytes)
        file.fail("unexpected end of file", std::to_string(file.size()) + " bytes, the RIFF header takes " +
                                                std::to_string(riffHeaderBytes));
    const std::optional<ChunkLayout> walked = file.walkChunks();
    const ChunkLayout chunks = walked ? *walked : scanForChunks(file);
    file.checkFormat(chunks.format);
    file.checkWithinFile(dataTag, chunks.data);

    waveFormatExStruct_ = KrWAVEFORMATEX(file.body(chunks.format));
    const auto samples = file.body(chunks.data);
    sampleArray_.assign(samples.begin(), samples.end());
}
