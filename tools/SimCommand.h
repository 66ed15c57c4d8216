#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool sim SCENARIO.json | sim --break [--seed N] [--tick MS]:
/// the headless simulator. Prints one JSON object per line: each collision
/// between balls and each pocketing as it happens, then the final state.
int runSimCommand(const ToolArguments& arguments);
