#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <thread>
#endif

#include "core/Utf8Path.h"

namespace daz {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// A name beside the target; built on the path, not on its narrow text, so that a target named
// outside ASCII keeps its name on Windows.
fs::path TempPath(const fs::path& dir, const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    fs::path name = target.filename();
    name += ".tmp" + std::to_string(rng() % 1000000000ULL);
    return dir / name;
}

// Moves `from` over `to` in one step, so that `to` is the old or the new file and never neither.
// False with the system's reason in *why when it cannot.
bool MoveIntoPlace(const fs::path& from, const fs::path& to, std::string* why) {
#if defined(_WIN32)
    // Windows will not replace a file that another program holds open (a viewer, a virus scanner,
    // the search indexer). Such handles are mostly let go within moments, so sharing errors are
    // retried for about a second before the write gives up.
    constexpr int kAttempts = 20;
    constexpr auto kPause = std::chrono::milliseconds(50);
    DWORD code = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        code = GetLastError();
        const bool sharing = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
                             code == ERROR_ACCESS_DENIED;
        if (!sharing || attempt == kAttempts)
            break;
        std::this_thread::sleep_for(kPause);
    }
    *why = std::system_category().message(static_cast<int>(code));
    return false;
#else
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        *why = ec.message();
    return !ec;
#endif
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::is_regular_file(status)) {
        SetError(error,
                 PathToUtf8(path) + (fs::is_directory(status) ? ": is a folder, not a file"
                                     : fs::exists(status)
                                         ? ": is not a regular file (a pipe, a device or a socket)"
                                         : ": no such file"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, PathToUtf8(path) + ": cannot open for reading: " + std::strerror(errno));
        return std::nullopt;
    }
    // One read of the size the file has now; the size is only a hint (the file may change under
    // us), so whatever follows is read in blocks.
    std::string bytes;
    const auto size = fs::file_size(path, ec);
    bytes.resize(ec ? 0 : static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    char block[1 << 16];
    while (in && (in.read(block, sizeof block) || in.gcount() > 0)) {
        bytes.append(block, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        SetError(error, PathToUtf8(path) + ": read error");
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileAtomically(const fs::path& path, const std::string& bytes, std::string* error) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path temp = TempPath(dir, path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            SetError(error, PathToUtf8(temp) + ": cannot create: " + std::strerror(errno));
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            SetError(error, PathToUtf8(temp) + ": write failed (disk full?)");
            return false;
        }
    }
    if (std::string why; !MoveIntoPlace(temp, path, &why)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        SetError(error, PathToUtf8(path) + ": cannot replace: " + why);
        return false;
    }
    return true;
}

}  // namespace daz
