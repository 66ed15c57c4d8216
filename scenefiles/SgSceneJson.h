#pragma once

#include "scenefiles/SgSceneContext.h"

#include <string>
#include <string_view>

/// Parses the JSON text of a scene file, refusing before it builds anything
/// deeper: nesting beyond `maxNesting` arrays and objects, and a key given
/// twice in one object. Fails with "scene file is not JSON" (naming the byte)
/// or "bad scene file" (naming the place).
SgJson sgParseSceneJson(std::string_view text, const std::string& fileName, int maxNesting);
