#include "assets/DataTree.h"

#include "assets/BallBitmaps.h"
#include "assets/RoomBitmaps.h"
#include "assets/StandardMeshes.h"
#include "assets/TableMesh.h"
#include "assets/UserGuide.h"
#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgGeometryWriter.h"
#include "textures/KrBitmapWriter.h"
#include "textures/KrTextureImage.h"

#include <fstream>
#include <vector>

namespace fs = std::filesystem;

void DataTree::write(const fs::path& dataFolder)
{
    writeGeometry(dataFolder / "GEOMETRY");
    writeBitmaps(dataFolder / "BITMAPS");
    writeGuide(dataFolder);
}

void DataTree::writeGeometry(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const auto& geometry : {StandardMeshes::box(), StandardMeshes::invertedBox(), StandardMeshes::unitSquare(),
                                 StandardMeshes::icosahedron(), StandardMeshes::poolLight(), TableMesh::build().geometry})
        SgGeometryWriter::writeToFilename(*geometry, (folder / *geometry->filename()).string());
}

void DataTree::writeBitmaps(const fs::path& folder)
{
    // The cue's bitmap lies in the bitmap folder itself, the others in "Pool".
    fs::create_directories(folder / "Pool");
    KrBitmapWriter::writeToFilename(*BallBitmaps::cue(), (folder / "cue.bmp").string());
    std::vector<std::shared_ptr<KrTextureImage>> pool{
        RoomBitmaps::woodGrain(),        RoomBitmaps::parquet(),      RoomBitmaps::stripedWallpaper(),
        RoomBitmaps::trellisWallpaper(), RoomBitmaps::wainscot(),     RoomBitmaps::cabinetFront(),
        RoomBitmaps::stainedGlass()};
    for (int number = 1; number <= BallBitmaps::ballCount; ++number)
        pool.push_back(BallBitmaps::ball(number));
    for (const auto& image : pool)
        KrBitmapWriter::writeToFilename(*image, (folder / "Pool" / image->filename()).string());
}

void DataTree::writeGuide(const fs::path& folder)
{
    fs::create_directories(folder);
    const auto path = folder / guideName;
    std::ofstream out(path, std::ios::binary);
    out << UserGuide::html();
    if (!out.flush())
        throw KrError("cannot write the user's guide", path.string());
}
