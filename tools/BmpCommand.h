#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool bmp info FILE: prints what the bitmap reader finds in a file.
int runBmpCommand(ToolCommandLine& commandLine);
