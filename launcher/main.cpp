// rackmoor: the launcher. It finds the game's runtime library, hands it the
// command line and returns its result as the exit status. It uses neither Qt
// nor GL, so that it can tell the user when the runtime cannot be found.

#include "launcher/KrLauncherMessage.h"
#include "launcher/KrLauncherStatus.h"
#include "launcher/KrRuntimeLoader.h"

#include <cstdint>
#include <string>

// Where the data payload begins in this file, 0 when none is appended. The
// build writes it into this section of our own once the file is assembled.
[[gnu::section(".rackmoor_payload"), gnu::used]] volatile std::uint64_t rackmoorPayloadOffset = 0;

int main(int argc, char** argv)
{
    auto executable = KrRuntimeLoader::ownExecutable();
    if (executable.empty() && argc > 0)
        executable = argv[0];
    const auto runtime = KrRuntimeLoader::load(executable);
    switch (runtime.outcome) {
    case KrRuntimeLoader::Outcome::notFound: {
        const auto folders = KrRuntimeLoader::folders(executable);
        KrLauncherMessage::show("The Rackmoor runtime is required to run this application, but could not be found.\n"
                                "It was looked for as " RACKMOOR_RUNTIME_LIBRARY " in "
            + folders[0].string() + ", in " + folders[1].string() + " and on the system's library path.");
        return KrLauncherStatus::runtimeNotFound;
    }
    case KrRuntimeLoader::Outcome::unusable:
        KrLauncherMessage::show("The Rackmoor runtime is required to run this application, but could not be loaded.\n"
                                "The error was: "
            + runtime.problem + "\nPlease ensure that the application is correctly installed and try again.");
        return KrLauncherStatus::runtimeUnusable;
    case KrRuntimeLoader::Outcome::loaded:
        break;
    }
    const std::uint64_t payloadOffset = rackmoorPayloadOffset;
    return runtime.start(executable.c_str(), payloadOffset, argc - 1, argv + 1, krShowDefault);
}
