#include "platform/qt/GuiApplication.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace platform {

namespace {
// The application object keeps references to these for its whole life.
int argumentCount = 1;
char programName[] = "rackmoor";
char* arguments[] = {programName, nullptr};
}

GuiApplication::GuiApplication() : application_(std::make_unique<QGuiApplication>(argumentCount, arguments)) {}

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
