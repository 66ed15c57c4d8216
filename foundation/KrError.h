#pragma once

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

private:
    std::string text_;
    std::string detail_;
};
