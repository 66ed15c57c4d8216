#include "launcher/KrRuntimePayload.h"

#include "foundation/KrDataArchive.h"
#include "foundation/KrError.h"
#include "foundation/KrFileNamePart.h"
#include "foundation/KrVu3d.h"
#include "geometry/KrVertexGeometry.h"
#include "textures/KrTextureImage.h"

#include <exception>
#include <memory>

namespace {
/// Reads every file of `folder` into its cache with `fill`; a file that
/// fails is reported and left to fail again where the game asks for it.
template <typename Fill>
void fillCache(const KrDataArchive& payload, const char* folder, Fill fill, std::ostream& problems)
{
    for (const auto* entry : payload.entriesBelow(folder)) {
        try {
            fill(krFileNamePart(entry->name));
        } catch (const std::exception& error) {
            problems << "rackmoor: " << error.what() << "\n";
        }
    }
}
} // namespace

bool KrRuntimePayload::install(const std::string& executable, std::uint64_t offset, bool dataFolderNamed,
    std::ostream& problems)
{
    if (offset == 0 || dataFolderNamed)
        return false;
    std::shared_ptr<const KrDataArchive> payload;
    try {
        payload = std::make_shared<const KrDataArchive>(KrDataArchive::readFrom(executable, offset));
    } catch (const KrError& error) {
        problems << "rackmoor: " << error.what() << "\nrackmoor: reading the data folder " << KrVu3d::rootPath()
                 << " instead\n";
        return false;
    }
    KrVu3d::setPayload(payload);
    fillCache(*payload, KrVu3d::bitmapFolder, [](const std::string& name) { KrTextureImage::imageNamed(name); },
        problems);
    fillCache(*payload, KrVu3d::geometryFolder,
        [](const std::string& name) { KrVertexGeometry::geometryNamed(name); }, problems);
    return true;
}
