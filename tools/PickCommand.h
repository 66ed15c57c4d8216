#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool pick FILE X Y [--size WxH] [--camera X,Y,Z] [--look-at X,Y,Z]:
/// shows the file as rackmoor-tool view does, picks at the window pixel
/// (X, Y) (from the top left) and prints what lies there: "shape NAME CLASS",
/// followed by "face N", "vertex N" or "edge N" for a mesh's component, or
/// "nothing" (docs/interaction.md).
int runPickCommand(ToolCommandLine& commandLine);
