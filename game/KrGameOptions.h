#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the player asked of `rackmoor` on its command line. Options of our
/// own start with two dashes; Qt's own (such as `-geometry WxH+X+Y`) start
/// with one and are passed on to Qt untouched.
struct KrGameOptions {
    /// How the command line was taken.
    enum class Outcome { play, showHelp, showVersion, refused };

    Outcome outcome = Outcome::play;
    /// Why the command line was refused, for the usage message.
    std::string problem;

    std::optional<std::string> dataFolder;
    /// The break's random seed; none seeds it from the clock.
    std::optional<std::uint64_t> seed;
    bool mute = false;
    bool timedemo = false;
    std::optional<std::string> screenshot;
    bool timings = false;
    /// The program name and Qt's own options, in their order.
    std::vector<std::string> toolkitArguments;

    /// Reads `arguments` (the program's name first).
    static KrGameOptions parse(const std::vector<std::string>& arguments);

    /// The text of `rackmoor --help`.
    static std::string usage();
};
