#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The game's data tree packed into one block of bytes, as it travels
/// appended to the `rackmoor` executable (docs/launcher.md has the layout):
/// a header with the magic "RKMDATA" 0x1a, a table of contents, then the
/// files' contents. Reading checks every size against the bytes there are
/// and refuses a damaged archive whole, so nothing is read past its end.
class KrDataArchive {
public:
    static constexpr std::array<std::uint8_t, 8> magic = {'R', 'K', 'M', 'D', 'A', 'T', 'A', 0x1a};
    static constexpr std::uint32_t version = 1;
    static constexpr std::size_t headerSize = 24;
    /// The longest file name (a path below the data root) the table holds.
    static constexpr std::size_t maxNameLength = 1024;

    struct Entry {
        /// The file's path below the data root, folders separated by "/".
        std::string name;
        std::span<const std::uint8_t> contents;
    };

    struct File {
        std::string name;
        std::vector<std::uint8_t> contents;
    };

    /// The archive of `files`, in their order. Throws KrError for a name the
    /// reader would refuse.
    static std::vector<std::uint8_t> write(const std::vector<File>& files);
    /// Every plain file below `root`, named by its path below it, in name order.
    static std::vector<File> readTree(const std::filesystem::path& root);

    /// Reads an archive that fills `bytes` exactly. Throws KrError("damaged
    /// data payload", `where` + what is wrong) for anything that does not fit.
    static KrDataArchive read(std::vector<std::uint8_t> bytes, const std::string& where);
    /// Reads the archive that runs from `offset` to the end of `file`.
    static KrDataArchive readFrom(const std::filesystem::path& file, std::uint64_t offset);

    KrDataArchive(KrDataArchive&&) = default;
    KrDataArchive& operator=(KrDataArchive&&) = default;
    KrDataArchive(const KrDataArchive&) = delete;
    KrDataArchive& operator=(const KrDataArchive&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    /// The entries anywhere below `folder` ("" for the root), in table order.
    std::vector<const Entry*> entriesBelow(std::string_view folder) const;
    /// The file named `fileName` anywhere below `folder`, as the data folder
    /// finds it: names compared without regard to case, the shallowest first.
    const Entry* fileBelow(std::string_view folder, std::string_view fileName) const;
    /// The archive's size in bytes.
    std::size_t size() const { return bytes_.size(); }

private:
    KrDataArchive() = default;

    std::vector<std::uint8_t> bytes_;
    std::vector<Entry> entries_;
};
