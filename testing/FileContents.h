#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// The whole of a file's bytes; empty when it cannot be read.
inline std::string fileContents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
