#include "platform/files/PlatformFileSystem.h"

#include "platform/win32/WindowsHeaders.h"

#include <filesystem>

namespace platform {

// The C++ library's file status comes from the C runtime's stat, which fails
// for a device as for a missing file; the handle's own type tells them apart.
PathKind FileSystem::kindOf(const std::string& path)
{
    HANDLE handle = CreateFileW(std::filesystem::path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return PathKind::missing;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool plain = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    return plain ? PathKind::plainFile : PathKind::other;
}

} // namespace platform
