#pragma once

#include "tools/ToolCommand.h"

/// rackmoor-tool view FILE [--size WxH] [--screenshot PNG] [--frames N]
/// [--camera X,Y,Z] [--look-at X,Y,Z]: shows a geometry file or a scene file
/// in a window through a camera that frames its bounding box (or stands and
/// looks where the options say), lit by one light at the camera; writes one
/// frame to a PNG file, or times frames (docs/view.md).
int runViewCommand(ToolCommandLine& commandLine);
