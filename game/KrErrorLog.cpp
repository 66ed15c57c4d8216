/*
 * Turns an unhandled error into a text record and adds it to the end of a log file. recordFor
 * collects the moment, the error's details and its call frames into a Record, Record::text lays
 * them out, and append writes the result. The steps share no state, so a record can be made and
 * looked at without touching the disk.
 */
#include "game/KrErrorLog.h"

#include "foundation/KrAbstractObject.h"
#include "foundation/KrError.h"
#include "foundation/KrIndefiniteArticle.h"
#include "platform/process/LocalTime.h"
#include "platform/process/StackTrace.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <typeinfo>

namespace {

constexpr std::string_view lineEnd = "\r\n";

/// The local time in the format `format` of the user's locale.
std::string localTime(const std::tm& moment, const char* format)
{
    char text[128];
    const auto length = std::strftime(text, sizeof text, format, &moment);
    // strftime returns 0 when the result does not fit the buffer and leaves its contents
    // unspecified; building from the length then gives an empty string.
    return std::string(text, length);
}

} // namespace

// For example, can't becomes 'can''t', and an empty text becomes two quotes.
std::string KrErrorLog::quoted(std::string_view text)
{
    std::string result = "'";
    for (char c : text) {
        result += c;
        if (c == '\'')
            result += '\'';
    }
    return result + "'";
}

std::string KrErrorLog::Record::text() const
{
    std::string text = time + ", " + date;
    text += ": Unhandled exception in " + handlerClass + " - ";
    text += krWithIndefiniteArticle(kind) + "(" + quoted(description) + ")";
    text += ":";
    text += lineEnd;
    text += '\t';
    text += quoted(description);
    text += lineEnd;
    text += lineEnd;
    // Line ends go between frames; the first of the three below ends the last frame's line, and
    // the other two leave blank lines before the next record.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0)
            text += lineEnd;
        text += frames[i];
    }
    for (int i = 0; i < 3; ++i)
        text += lineEnd;
    return text;
}

KrErrorLog::Record KrErrorLog::recordFor(const std::exception& error, std::string_view handlerClass)
{
    // A log record is for people: it carries the wall clock's time.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm moment = platform::localTimeOf(now);

    Record record;
    record.time = localTime(moment, "%X");
    record.date = localTime(moment, "%x");
    record.handlerClass = handlerClass;
    record.kind = krClassName(typeid(error));
    record.description = error.what();
    const auto* raised = dynamic_cast<const KrError*>(&error);
    // The cast gives null for errors that are not a KrError; those get the stack as it stands
    // here, in the handler.
    record.frames = raised ? raised->raisingPoint().frameLines() : platform::StackTrace::capture().frameLines();
    return record;
}

void KrErrorLog::append(const std::filesystem::path& file, const Record& record) noexcept
{
    // The method is noexcept, so an exception escaping from text() would end the program. A file
    // that cannot be opened throws nothing: the stream fails and the write does nothing.
    try {
        std::ofstream log(file, std::ios::binary | std::ios::app);
        log << record.text();
    } catch (...) {
        // Logging simply stops; the prompt still reaches the user.
    }
}
