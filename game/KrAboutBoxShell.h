#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class NoticeWindow;
}

/// The about box: the maker's notice and web address in a small window that
/// closes as soon as it loses activation (a click on the game window).
class KrAboutBoxShell : public KrAbstractObject {
public:
    static constexpr std::string_view legalNotice = "Copyright 2026 the Rackmoor developers";
    static constexpr std::string_view webAddress = "https://rackmoor.example.org";
    static constexpr std::string_view defaultView = "DefaultView";

    /// A box whose window tells it when it loses activation.
    explicit KrAboutBoxShell(KrNewKey);
    ~KrAboutBoxShell() override;
    void initialize() override;

    /// Creates an about box and shows it.
    static std::shared_ptr<KrAboutBoxShell> show();

    /// The text shown: four empty lines, the notice after a tab, an empty
    /// line, the web address in parentheses after a tab.
    static std::string text();

    /// The box lost activation: it closes.
    void viewDeactivated();
    void exit();
    bool isOpen() const;

private:
    std::unique_ptr<platform::NoticeWindow> window_;
};
