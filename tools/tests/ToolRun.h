#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

/// What a run of rackmoor-tool gave: its exit status and what it wrote.
struct ToolRun {
    int status;
    std::string output;
};

/// Runs rackmoor-tool with `arguments` (shell words) and captures its standard
/// output, and its standard error too when `withErrors`. A non-empty
/// `environment` (words for env(1), such as "-u DISPLAY") changes the
/// environment it runs in.
inline ToolRun runRackmoorTool(const std::string& arguments, bool withErrors, const std::string& environment = {})
{
    const std::string command = (environment.empty() ? std::string() : "env " + environment + " ") + "'"
                                + RACKMOOR_TOOL_PATH + "' " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), output};
}

/// The JSON objects of a command's output, a line each.
inline std::vector<nlohmann::json> linesOf(const std::string& output)
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}
