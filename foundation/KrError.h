#pragma once

#include "platform/process/StackTrace.h"

#include <stdexcept>
#include <string>

/// The one error type of the system: a failure with the system's own message
/// text, and optionally a detail that names what failed (a file, a path).
class KrError : public std::runtime_error {
public:
    explicit KrError(std::string text, std::string detail = {});

    /// The system's message text, as users and tests match it.
    const std::string& text() const { return text_; }
    /// What failed: a file name, a path, a value; may be empty.
    const std::string& detail() const { return detail_; }
    /// The calls that led to where the error was made, for the error log.
    const platform::StackTrace& raisingPoint() const { return raisingPoint_; }

private:
    std::string text_;
    std::string detail_;
    platform::StackTrace raisingPoint_;
};
