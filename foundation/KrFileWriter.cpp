/*
 * Writes the bytes to the path plus ".writing", then renames that file over the target.
 */
#include "foundation/KrFileWriter.h"

#include "foundation/KrError.h"

#include <filesystem>
#include <fstream>
#include <system_error>

void KrFileWriter::replaceContents(const std::string& path, std::string_view bytes, const std::string& failure)
{
    const std::string temporary = path + ".writing";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state before the
    // rename is decided.
    out.close();
    std::error_code error;
    if (out)
        std::filesystem::rename(temporary, path, error);
    if (!out || error) {
        // A failed cleanup is ignored, and the caller still gets `failure`.
        std::filesystem::remove(temporary, error);
        throw KrError(failure, path);
    }
}
