/*
 * Tells whether this user can write the program folder, and if not, builds the "Info: ..." status
 * that explains why the update cannot be installed.
 */
#include "online/ProgramFolderAccess.h"

#include "core/PlatformFiles.h"
#include "core/Utf8Path.h"

namespace daz::online {

std::optional<std::string> ProgramUpdateNeedsAdministrator(
    const std::filesystem::path& programFolder, std::int64_t release) {
    if (platform::IsWritableFolder(programFolder))
        return std::nullopt;
    // A release of 20240202 gives "Program update 20240202", while 0 or a negative value gives
    // "The program update".
    const std::string update =
        release > 0 ? "Program update " + std::to_string(release) : "The program update";
    return "Info: " + update +
           " needs an administrator: this user cannot write the program folder " +
           PathToUtf8(programFolder) +
           " (where the program came in a package, update it with the package manager)";
}

}  // namespace daz::online
