#include <random>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/PlatformFiles.h"
#include "online/Ports.h"

namespace daz::online {

bool DiskFiles::Write(const std::filesystem::path& path, const std::string& bytes,
                      std::string* why) {
    return WriteFileAtomically(path, bytes, why);
}

bool DiskFiles::Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* why) {
    // Copied beside the target and moved over it: the target is the old or the new file, never
    // half of one. (Copying over an existing file directly also fails with some standard
    // libraries on Windows, which take any two files there for the same one.)
    std::random_device random;
    const auto temporary =
        TemporaryFileFor(to, (std::uint64_t{random()} << 32) | std::uint64_t{random()});
    std::error_code ec;
    std::filesystem::copy_file(from, temporary, ec);
    if (ec) {
        if (why)
            *why = ec.message();
        return false;
    }
    std::string reason;
    if (!platform::MoveIntoPlace(temporary, to, &reason)) {
        std::filesystem::remove(temporary, ec);
        if (why)
            *why = reason;
        return false;
    }
    return true;
}

bool DiskFiles::Remove(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

bool DiskFiles::ReplaceIfUnchanged(const std::filesystem::path& path, const std::string& bytes,
                                   const FileStamp& expected, const std::filesystem::path& backup,
                                   bool* conflict, std::string* why) {
    return ReplaceFileIfUnchanged(path, bytes, expected, backup, conflict, why);
}

}  // namespace daz::online
