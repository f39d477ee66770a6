#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace daz {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

std::string TempName(const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    return target.filename().string() + ".tmp" + std::to_string(rng() % 1000000000ULL);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::is_regular_file(status)) {
        SetError(error,
                 path.string() + (fs::is_directory(status) ? ": is a folder, not a file"
                                  : fs::exists(status)
                                      ? ": is not a regular file (a pipe, a device or a socket)"
                                      : ": no such file"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, path.string() + ": cannot open for reading: " + std::strerror(errno));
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
        SetError(error, path.string() + ": read error");
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileAtomically(const fs::path& path, const std::string& bytes, std::string* error) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path temp = dir / TempName(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            SetError(error, temp.string() + ": cannot create: " + std::strerror(errno));
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            SetError(error, temp.string() + ": write failed (disk full?)");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        SetError(error, path.string() + ": cannot replace: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace daz
