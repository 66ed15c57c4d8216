#include "platform/gui/ImageFile.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace platform {

std::string ImageFile::writePng(const std::string& path, const RgbImage& image)
{
    const auto rowBytes = std::size_t(image.width) * 3;
    if (image.width <= 0 || image.height <= 0 || image.rgbRowsFromBottom.size() != rowBytes * std::size_t(image.height))
        return "the pixels do not fill a picture of " + std::to_string(image.width) + " x "
               + std::to_string(image.height);
    QImage picture(image.width, image.height, QImage::Format_RGB888);
    for (int row = 0; row < image.height; ++row)
        std::memcpy(picture.scanLine(image.height - 1 - row), image.rgbRowsFromBottom.data() + std::size_t(row) * rowBytes,
                    rowBytes);
    QImageWriter writer(QString::fromStdString(path), "png");
    if (writer.write(picture))
        return {};
    const std::string error = writer.errorString().toStdString();
    return error.empty() ? "the file could not be written" : error;
}

std::optional<RgbImage> ImageFile::read(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    const QImage picture = reader.read().convertToFormat(QImage::Format_RGB888);
    if (picture.isNull())
        return std::nullopt;
    RgbImage image{picture.width(), picture.height(), {}};
    const auto rowBytes = std::size_t(image.width) * 3;
    image.rgbRowsFromBottom.resize(rowBytes * std::size_t(image.height));
    for (int row = 0; row < image.height; ++row)
        std::memcpy(image.rgbRowsFromBottom.data() + std::size_t(row) * rowBytes,
                    picture.constScanLine(image.height - 1 - row), rowBytes);
    return image;
}

} // namespace platform
