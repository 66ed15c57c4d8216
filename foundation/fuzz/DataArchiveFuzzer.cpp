// Fuzz target for the data payload reader: any input is either refused with
// a KrError or read into entries whose contents lie inside the input; what is
// read, written again, gives the same bytes.

#include "foundation/KrDataArchive.h"
#include "foundation/KrError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    try {
        const auto archive = KrDataArchive::read(bytes, "fuzz");
        std::vector<KrDataArchive::File> files;
        for (const auto& entry : archive.entries()) {
            // Every file is found where its name puts it.
            const auto slash = entry.name.rfind('/');
            const auto folder = slash == std::string::npos ? std::string() : entry.name.substr(0, slash);
            if (archive.fileBelow(folder, entry.name.substr(slash + 1)) == nullptr)
                std::abort();
            files.push_back({entry.name, {entry.contents.begin(), entry.contents.end()}});
        }
        // Contents may overlap or leave gaps, so the first writing may differ
        // from the input; reading it back must give the same files and the
        // same bytes again.
        const auto written = KrDataArchive::write(files);
        const auto again = KrDataArchive::read(written, "rewritten");
        std::vector<KrDataArchive::File> filesAgain;
        for (const auto& entry : again.entries())
            filesAgain.push_back({entry.name, {entry.contents.begin(), entry.contents.end()}});
        if (filesAgain.size() != files.size() || KrDataArchive::write(filesAgain) != written)
            std::abort();
        for (std::size_t i = 0; i < files.size(); ++i)
            if (filesAgain[i].name != files[i].name || filesAgain[i].contents != files[i].contents)
                std::abort();
    } catch (const KrError&) {
    }
    return 0;
}
