#include "core/AtomicFile.h"
#include "online/Ports.h"

namespace daz::online {

bool DiskFiles::Write(const std::filesystem::path& path, const std::string& bytes,
                      std::string* why) {
    return WriteFileAtomically(path, bytes, why);
}

bool DiskFiles::Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* why) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec && why)
        *why = ec.message();
    return !ec;
}

bool DiskFiles::Remove(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

}  // namespace daz::online
