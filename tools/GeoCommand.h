#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool geo dump FILE: prints a geometry file's terse dump and the
/// names of its faces and vertices.
int runGeoCommand(ToolCommandLine& commandLine);
