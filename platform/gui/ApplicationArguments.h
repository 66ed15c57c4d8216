#pragma once

namespace platform {

/// The command line an application object made by the system is given: Qt
/// keeps references to it for the object's whole life.
struct ApplicationArguments {
    static inline int count = 1;
    static inline char programName[] = "rackmoor";
    static inline char* values[] = {programName, nullptr};
};

} // namespace platform
