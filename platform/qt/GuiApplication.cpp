#include "platform/qt/GuiApplication.h"

#include "platform/qt/ApplicationArguments.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace platform {

GuiApplication::GuiApplication()
    : application_(std::make_unique<QGuiApplication>(ApplicationArguments::count, ApplicationArguments::values))
{
}

GuiApplication::~GuiApplication() = default;

bool GuiApplication::exists()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void GuiApplication::atExit(void (*routine)())
{
    qRemovePostRoutine(routine);
    qAddPostRoutine(routine);
}

} // namespace platform
