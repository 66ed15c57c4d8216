/*
 * Reads one bitmap and prints its size, its bytes per pixel and the bytes of its first pixel as
 * numbers, or reports a KrError on standard error and answers toolRefused.
 */
#include "tools/BmpCommand.h"

#include "foundation/KrError.h"
#include "textures/KrTextureImage.h"
#include "tools/DataFile.h"

#include <iostream>

int runBmpCommand(ToolCommandLine& commandLine)
{
    std::string file;
    // A status from the parser ends the command here, before a file is looked up or opened.
    if (const auto status = commandLine.parseActionOnFile("info", file, "the bitmap file, or the name of one below the bitmap folder"))
        return *status;
    try {
        const auto image = KrTextureImage::readBitmapFile(dataFilePath(file, &KrTextureImage::pathOfBitmapNamed));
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
