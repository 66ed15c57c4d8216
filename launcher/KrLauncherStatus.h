#pragma once

/// The launcher's own exit statuses. Any other status is the game's own,
/// passed on unchanged (0 done, 1 failed, 2 command line or display refused).
struct KrLauncherStatus {
    /// No runtime library beside the launcher, in ../lib/rackmoor/ or on the
    /// system's library path.
    static constexpr int runtimeNotFound = 3;
    /// A runtime library was found but could not be loaded, or has no entry point.
    static constexpr int runtimeUnusable = 4;
};
