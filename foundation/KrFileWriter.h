#pragma once

#include <string>
#include <string_view>

/// Writes whole files so that a failed write loses nothing: the bytes go to a
/// file beside the target, which replaces the target only once it is
/// complete. A file that was there stays as it was when the write fails.
class KrFileWriter {
public:
    /// Replaces the file at `path` with `bytes`; on failure raises a KrError
    /// with `failure` as its text and the path as its detail.
    static void replaceContents(const std::string& path, std::string_view bytes, const std::string& failure);
};
