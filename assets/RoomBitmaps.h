#pragma once

#include <memory>

class KrTextureImage;

/// The room's pictures, each repeating without a seam where it is tiled:
/// "goodgrain.bmp" (walnut grain), "parkay.bmp" (oak parquet), "wall1.bmp"
/// (striped wallpaper), "wall4.bmp" (wallpaper with a gold trellis),
/// "wall5.bmp" (panelled wainscot), "entcenter.bmp" (the front of a cabinet
/// with glass doors, drawers and panel doors) and "stained.bmp" (a leaded
/// stained-glass window with an eight ball at its heart).
class RoomBitmaps {
public:
    static std::shared_ptr<KrTextureImage> woodGrain();
    static std::shared_ptr<KrTextureImage> parquet();
    static std::shared_ptr<KrTextureImage> stripedWallpaper();
    static std::shared_ptr<KrTextureImage> trellisWallpaper();
    static std::shared_ptr<KrTextureImage> wainscot();
    static std::shared_ptr<KrTextureImage> cabinetFront();
    static std::shared_ptr<KrTextureImage> stainedGlass();
};
