#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The game's log of unhandled errors: one record per error, appended to
/// "poolerr.log" in the current directory, for the player to send to us.
class KrErrorLog {
public:
    static constexpr std::string_view fileName = "poolerr.log";

    /// What one record says of one error.
    struct Record {
        /// The moment in the user's locale formats.
        std::string time;
        std::string date;
        /// The class that handled it: the session manager.
        std::string handlerClass;
        /// The error's class name, and its description.
        std::string kind;
        std::string description;
        /// The calls that led to it, innermost first.
        std::vector<std::string> frames;

        /// The record's text, every line ended by CR LF.
        std::string text() const;
    };

    /// The record for `error` handled now by `handlerClass`; its frames are
    /// those of the point that raised it where the error kept them, or else
    /// of the caller.
    static Record recordFor(const std::exception& error, std::string_view handlerClass);

    /// `text` in single quotes, every embedded single quote doubled.
    static std::string quoted(std::string_view text);

    /// Appends `record` to `file`, creating it when missing. Logging never
    /// fails loudly: a log that cannot be written is left alone.
    static void append(const std::filesystem::path& file, const Record& record) noexcept;
};
