/*
 * Joins message and detail into the what() text, "text: detail" or the text alone, and captures
 * the stack on construction.
 */
#include "foundation/KrError.h"

#include <utility>

namespace {
std::string fullMessage(const std::string& text, const std::string& detail)
{
    return detail.empty() ? text : text + ": " + detail;
}
}

// The base is initialised first, so fullMessage() reads both strings before they are moved from.
KrError::KrError(std::string text, std::string detail)
    : std::runtime_error(fullMessage(text, detail)), text_(std::move(text)), detail_(std::move(detail)),
      raisingPoint_(platform::StackTrace::capture())
{
}
