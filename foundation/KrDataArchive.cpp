#include "foundation/KrDataArchive.h"

#include "foundation/KrError.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// Each table entry: a 16-bit name length, the name, the 64-bit offset of the
// contents from the archive's start and their 64-bit size.
constexpr std::size_t entryFixedSize = 2 + 8 + 8;

[[noreturn]] void damaged(const std::string& where, const std::string& what)
{
    throw KrError("damaged data payload", where + ": " + what);
}

/// Why `name` cannot name a file below the data root, or empty when it can.
std::string nameProblem(std::string_view name)
{
    if (name.empty())
        return "an empty file name";
    if (name.size() > KrDataArchive::maxNameLength)
        return "a file name of " + std::to_string(name.size()) + " bytes";
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "a file name with a zero byte or a backslash";
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return "the file name \"" + std::string(name) + "\" leaves its folder";
        start = end + 1;
    }
    return {};
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return result;
}

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// Little-endian numbers from a block whose size the caller has checked.
std::uint64_t number(const std::uint8_t* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

} // namespace

std::vector<std::uint8_t> KrDataArchive::write(const std::vector<File>& files)
{
    std::size_t tableSize = 0;
    std::set<std::string> names;
    for (const auto& file : files) {
        if (const auto problem = nameProblem(file.name); !problem.empty())
            throw KrError("cannot pack data file", problem);
        if (!names.insert(lowered(file.name)).second)
            throw KrError("cannot pack data file", "the file \"" + file.name + "\" is there twice");
        tableSize += entryFixedSize + file.name.size();
    }
    std::uint64_t total = headerSize + tableSize;
    for (const auto& file : files)
        total += file.contents.size();

    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    out.reserve(total);
    putNumber(out, version, 4);
    putNumber(out, files.size(), 4);
    putNumber(out, total, 8);
    std::uint64_t offset = headerSize + tableSize;
    for (const auto& file : files) {
        putNumber(out, file.name.size(), 2);
        out.insert(out.end(), file.name.begin(), file.name.end());
        putNumber(out, offset, 8);
        putNumber(out, file.contents.size(), 8);
        offset += file.contents.size();
    }
    for (const auto& file : files)
        out.insert(out.end(), file.contents.begin(), file.contents.end());
    return out;
}

std::vector<KrDataArchive::File> KrDataArchive::readTree(const fs::path& root)
{
    std::vector<File> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file())
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        if (!in)
            throw KrError("cannot pack data file", item.path().string());
        files.push_back({item.path().lexically_relative(root).generic_string(),
            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    return files;
}

KrDataArchive KrDataArchive::read(std::vector<std::uint8_t> bytes, const std::string& where)
{
    if (bytes.size() < headerSize)
        damaged(where, "only " + std::to_string(bytes.size()) + " bytes, fewer than its header");
    if (!std::equal(magic.begin(), magic.end(), bytes.begin()))
        damaged(where, "it does not begin with the payload's magic bytes");
    if (const auto found = number(&bytes[8], 4); found != version)
        damaged(where, "version " + std::to_string(found) + "; version " + std::to_string(version) + " is read");
    const std::uint64_t count = number(&bytes[12], 4);
    const std::uint64_t total = number(&bytes[16], 8);
    if (total != bytes.size())
        damaged(where, "its header gives " + std::to_string(total) + " bytes, there are " + std::to_string(bytes.size()));
    if (count > (total - headerSize) / entryFixedSize)
        damaged(where, std::to_string(count) + " files, more than its table of contents can hold");

    KrDataArchive archive;
    archive.bytes_ = std::move(bytes);
    const std::uint8_t* data = archive.bytes_.data();
    std::set<std::string> names;
    std::size_t at = headerSize;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (total - at < entryFixedSize)
            damaged(where, "its table of contents runs past its end");
        const std::size_t nameLength = number(data + at, 2);
        at += 2;
        if (total - at < nameLength + 16)
            damaged(where, "its table of contents runs past its end");
        std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        if (const auto problem = nameProblem(name); !problem.empty())
            damaged(where, problem);
        if (!names.insert(lowered(name)).second)
            damaged(where, "the file \"" + name + "\" is there twice");
        extents.emplace_back(number(data + at, 8), number(data + at + 8, 8));
        at += 16;
        archive.entries_.push_back({std::move(name), {}});
    }
    for (std::size_t i = 0; i < extents.size(); ++i) {
        const auto [offset, size] = extents[i];
        if (offset < at || offset > total || size > total - offset)
            damaged(where, "the contents of \"" + archive.entries_[i].name + "\" lie outside it");
        archive.entries_[i].contents = {data + offset, static_cast<std::size_t>(size)};
    }
    return archive;
}

KrDataArchive KrDataArchive::readFrom(const fs::path& file, std::uint64_t offset)
{
    const std::string where = "the data payload of " + file.string();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        damaged(where, "the file cannot be opened");
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    if (offset > fileSize)
        damaged(where, "it would begin at byte " + std::to_string(offset) + ", past the file's end at " +
                           std::to_string(fileSize));
    std::vector<std::uint8_t> bytes(fileSize - offset);
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        damaged(where, "the file cannot be read");
    return read(std::move(bytes), where);
}

std::vector<const KrDataArchive::Entry*> KrDataArchive::entriesBelow(std::string_view folder) const
{
    const std::string prefix = lowered(folder) + (folder.empty() ? "" : "/");
    std::vector<const Entry*> found;
    for (const auto& entry : entries_)
        if (lowered(entry.name).starts_with(prefix))
            found.push_back(&entry);
    return found;
}

const KrDataArchive::Entry* KrDataArchive::fileBelow(std::string_view folder, std::string_view fileName) const
{
    const std::string wanted = lowered(fileName);
    const Entry* found = nullptr;
    auto foundDepth = std::string::npos;
    for (const Entry* entry : entriesBelow(folder)) {
        const std::string name = lowered(entry->name);
        const auto slash = name.rfind('/');
        const auto depth = static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
        if (name.substr(slash == std::string::npos ? 0 : slash + 1) == wanted && depth < foundDepth) {
            found = entry;
            foundDepth = depth;
        }
    }
    return found;
}
