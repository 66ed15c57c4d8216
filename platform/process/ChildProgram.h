#pragma once

#include <string>
#include <vector>

namespace platform {

/// What a finished child program gave.
struct ProgramRun {
    int status = -1;
    std::string output;
};

/// Runs `program` with `arguments`, each passed as it stands (no shell reads
/// them), waits for it, and answers its exit status and what it wrote to its
/// standard output, and to its standard error too when `withErrors` (else
/// that is thrown away). It inherits the environment without the variables
/// named in `unset`. A program that cannot be started answers status -1.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments, bool withErrors,
                      const std::vector<std::string>& unset = {});

} // namespace platform
