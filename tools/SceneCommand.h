#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool scene check FILE: reads a scene file as the game does and
/// prints its node tree and what it uses.
int runSceneCommand(ToolCommandLine& commandLine);
