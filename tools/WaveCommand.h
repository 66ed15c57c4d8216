#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool wave info FILE: prints what the wave file reader finds in a file.
int runWaveCommand(ToolCommandLine& commandLine);
