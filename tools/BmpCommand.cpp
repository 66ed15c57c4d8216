#include "tools/BmpCommand.h"

#include "foundation/KrError.h"
#include "textures/KrTextureImage.h"
#include "tools/DataFile.h"

#include <iostream>

int runBmpCommand(const ToolArguments& arguments)
{
    if (arguments.size() != 2 || arguments[0] != "info") {
        std::cerr << "usage: rackmoor-tool bmp info FILE [--data DIR]\n";
        return toolRefused;
    }
    try {
        const auto image = KrTextureImage::readBitmapFile(dataFilePath(arguments[1], &KrTextureImage::pathOfBitmapNamed));
        std::cout << "width: " << image->width() << "\nheight: " << image->height()
                  << "\nbytes per pixel: " << image->bytesPerPixel() << "\nfirst pixel:";
        // The bottom-left pixel, with its bytes in the order the texture gets them.
        for (int i = 0; i < image->bytesPerPixel(); ++i)
            std::cout << ' ' << int(image->pixels()[std::size_t(i)]);
        std::cout << "\n";
        return toolSucceeded;
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool bmp: " << error.what() << "\n";
        return toolRefused;
    }
}
