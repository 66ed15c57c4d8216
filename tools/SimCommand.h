#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool sim SCENARIO.json | sim --break [--seed N] [--tick MS] |
/// sim --breaks N [--seed S] [--tick MS]: the headless simulator. Prints one
/// JSON object per line: each collision between balls and each pocketing as
/// it happens, then the final state; or, for many breaks, a summary of each
/// and the totals.
int runSimCommand(ToolCommandLine& commandLine);
