/*
 * Shows a notice in its own window and closes it on deactivation: show() makes the box, and the
 * window built in initialize() calls back through viewDeactivated() to exit().
 */
#include "game/KrAboutBoxShell.h"

#include "foundation/KrUnhandledError.h"
#include "platform/gui/NoticeWindow.h"

namespace {
// Where the box stands and how its text looks.
constexpr int boxX = 20;
constexpr int boxY = 15;
constexpr int textWidth = 437;
constexpr int textHeight = 243;
const platform::NoticeStyle textStyle{.fontFamily = "System", .characterHeight = 17, .red = 64, .green = 128, .blue = 128};
}

KrAboutBoxShell::KrAboutBoxShell(KrNewKey)
{
}

// Defined here because the header only declares NoticeWindow, and destroying the unique_ptr needs
// the complete type.
KrAboutBoxShell::~KrAboutBoxShell() = default;

void KrAboutBoxShell::initialize()
{
    // The box owns the window and the window gets this callback, so a shared pointer in it could
    // keep both alive for ever.
    const auto weakSelf = std::weak_ptr<KrAboutBoxShell>(self<KrAboutBoxShell>());
    window_ = std::make_unique<platform::NoticeWindow>(text(), textStyle, [weakSelf] {
        if (const auto self = weakSelf.lock())
            KrUnhandledError::reportingErrors([&] { self->viewDeactivated(); });
    });
    window_->place(boxX, boxY, textWidth, textHeight);
}

std::shared_ptr<KrAboutBoxShell> KrAboutBoxShell::show()
{
    auto box = krNew<KrAboutBoxShell>();
    box->window_->show();
    return box;
}

std::string KrAboutBoxShell::text()
{
    return "\n\n\n\n\t" + std::string(legalNotice) + "\n\n\t(" + std::string(webAddress) + ")";
}

void KrAboutBoxShell::viewDeactivated()
{
    exit();
}

void KrAboutBoxShell::exit()
{
    window_->close();
}

bool KrAboutBoxShell::isOpen() const
{
    return window_->isVisible();
}
