#include "core/ProgramFolder.h"

#include <cstdlib>
#include <iterator>
#include <system_error>

#if defined(_WIN32)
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

fs::path ResolveProgramFolder(const std::optional<fs::path>& explicitFolder, const char* argv0) {
    if (explicitFolder && !explicitFolder->empty())
        return *explicitFolder;
    if (const char* home = std::getenv("DAZ_HOME"); home && *home)
        return fs::path(home);
    return ExecutableFolder(argv0);
}

}  // namespace daz
