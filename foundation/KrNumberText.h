#pragma once

#include <charconv>
#include <optional>
#include <string_view>

/// The whole text as a number of the type, or nothing: no sign the type
/// cannot hold, no blanks, nothing after the number. Every number the
/// command lines take is read here.
template <class Number>
std::optional<Number> numberIn(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
