#include "core/ProgramFolder.h"

#include <cstdlib>
#include <iterator>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace daz {

namespace fs = std::filesystem;

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
#if defined(_WIN32)
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (n > 0 && n < std::size(buffer))
        return fs::path(std::wstring(buffer, n)).parent_path();
#elif defined(__APPLE__)
    char buffer[4096];
    uint32_t size = sizeof buffer;
    if (_NSGetExecutablePath(buffer, &size) == 0) {
        return fs::weakly_canonical(fs::path(buffer), ec).parent_path();
    }
#else
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self.parent_path();
#endif
    if (argv0 && *argv0) {
        const fs::path p = fs::absolute(fs::path(argv0), ec);
        if (!ec)
            return p.parent_path();
    }
    return fs::current_path(ec);
}

namespace {

// $DAZ_HOME as a path, or an empty path when it is unset or empty. Windows keeps the environment
// as UTF-16; its narrow copy holds code-page bytes, which lose any character outside the code
// page, so the wide one is read there.
fs::path DazHome() {
#if defined(_WIN32)
    const wchar_t* home = _wgetenv(L"DAZ_HOME");
#else
    const char* home = std::getenv("DAZ_HOME");
#endif
    return home ? fs::path(home) : fs::path();
}

}  // namespace

std::optional<fs::path> ChosenFolder(const std::optional<fs::path>& explicitFolder) {
    if (explicitFolder && !explicitFolder->empty())
        return *explicitFolder;
    if (fs::path home = DazHome(); !home.empty())
        return home;
    return std::nullopt;
}

fs::path ResolveProgramFolder(const std::optional<fs::path>& explicitFolder, const char* argv0) {
    if (auto chosen = ChosenFolder(explicitFolder))
        return *chosen;
    return ExecutableFolder(argv0);
}

}  // namespace daz
