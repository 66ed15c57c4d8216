#pragma once

namespace platform {

/// Whether standard error goes to a terminal (a console on Windows), where
/// progress that rewrites its line is welcome.
bool standardErrorIsTerminal();

} // namespace platform
