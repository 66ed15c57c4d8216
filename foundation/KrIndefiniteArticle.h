#pragma once

#include <string>

/// The noun after "a", or after "an" when it starts with a vowel letter:
/// how objects, errors and scene-file objects are named in messages.
std::string krWithIndefiniteArticle(const std::string& noun);
