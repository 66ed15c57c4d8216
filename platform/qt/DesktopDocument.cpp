#include "platform/gui/DesktopDocument.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

std::optional<std::string> openDocument(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile())
        return "The file " + path + " does not exist";
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        return "The desktop has no program to open " + path;
    return std::nullopt;
}

} // namespace platform
