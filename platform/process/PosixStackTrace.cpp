#include "platform/process/StackTrace.h"

#include "platform/process/SymbolName.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

std::string baseName(const char* path)
{
    std::string text = path;
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

std::string frameLine(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0)
        return "?? [" + std::to_string(reinterpret_cast<std::uintptr_t>(address)) + "]";
    std::string line = info.dli_sname ? demangled(info.dli_sname) : std::string("??");
    if (info.dli_sname) {
        char offset[32];
        std::snprintf(offset, sizeof offset, "+0x%tx",
                      static_cast<const char*>(address) - static_cast<const char*>(info.dli_saddr));
        line += offset;
    }
    if (info.dli_fname && *info.dli_fname)
        line += " (" + baseName(info.dli_fname) + ")";
    return line;
}

// The number of frames up to and including this function's own: usually one,
// more where a sanitizer's wrapper of backtrace() comes first.
int framesOfCapture(void* const* frames, int count)
{
    const auto self = reinterpret_cast<void*>(&StackTrace::capture);
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) != 0 && info.dli_saddr == self)
            return i + 1;
    }
    return count > 0 ? 1 : 0;
}

} // namespace

__attribute__((noinline)) StackTrace StackTrace::capture()
{
    constexpr int spare = 4;
    void* frames[maxFrames + spare];
    const int count = ::backtrace(frames, static_cast<int>(maxFrames + spare));
    const int skipped = framesOfCapture(frames, count);
    StackTrace trace;
    trace.frames_.assign(frames + skipped, frames + std::min(count, skipped + static_cast<int>(maxFrames)));
    return trace;
}

std::vector<std::string> StackTrace::frameLines() const
{
    std::vector<std::string> lines;
    lines.reserve(frames_.size());
    for (void* address : frames_)
        lines.push_back(frameLine(address));
    return lines;
}

} // namespace platform
