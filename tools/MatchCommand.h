#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool match --mode 8ball|9ball --players computer:L,computer:L
/// --games N [--seed S]: whole racks played headless by computer players.
/// Prints one JSON line per game and a line of totals; progress goes to
/// standard error when it is a terminal.
int runMatchCommand(ToolCommandLine& commandLine);
