#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

/// The calls that led to a point of the program: return addresses captured
/// cheaply where an error is raised, turned into names only when the error is
/// written down. Names come from the dynamic symbol table, so a program that
/// wants its own functions named links with its symbols exported.
class StackTrace {
public:
    /// The most frames a trace keeps, innermost first.
    static constexpr std::size_t maxFrames = 50;

    /// The calls leading to the caller of `capture`, the caller first.
    static StackTrace capture();

    bool empty() const { return frames_.empty(); }
    std::size_t size() const { return frames_.size(); }

    /// One line per frame: the function's name (demangled where it is a C++
    /// name) with the offset into it, and the file of the module; "??" where
    /// no name is known.
    std::vector<std::string> frameLines() const;

private:
    std::vector<void*> frames_;
};

} // namespace platform
