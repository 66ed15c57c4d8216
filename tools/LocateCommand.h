#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool locate KIND NAME: prints where the resource lookup finds a file.
int runLocateCommand(ToolCommandLine& commandLine);
