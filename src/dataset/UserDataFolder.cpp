#include "dataset/UserDataFolder.h"

#include <system_error>

#include "core/AtomicFile.h"
#include "core/Fields.h"
#include "core/FileStamp.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetFile.h"
#include "dataset/UserFiles.h"

namespace daz {

namespace fs = std::filesystem;

namespace {

std::optional<long> BuildOfBytes(std::string_view bytes) {
    const LineList version = ReadVersionBlockEarly(bytes);
    if (version.size() <= 2)
        return std::nullopt;
    if (const auto build = ParseWholeNumber(TrimView(version[2])))
        return *build;
    return std::nullopt;
}

// The user glass and user sections a portable install kept in the program folder (or an
// administrator put there for everyone) start the user's own, once: later changes are the user's.
void CopyUserFilesOnce(const DataFolders& folders) {
    for (std::string_view name :
         {kUserGlassFileName, kOldUserGlassFileName, kUserSectionsFileName}) {
        const fs::path own = folders.user / std::string(name);
        std::error_code ec;
        if (fs::exists(own, ec))
            continue;
        if (const auto bytes = ReadFileBytes(folders.program / std::string(name)))
            WriteFileIfUnchanged(own, *bytes, StampOf(own, {}), nullptr);
    }
}

}  // namespace

std::optional<long> DatasetFileBuild(const fs::path& file) {
    const auto bytes = ReadFileBytes(file);
    return bytes ? BuildOfBytes(*bytes) : std::nullopt;
}

UserFolderReport PrepareUserFolder(const DataFolders& folders) {
    UserFolderReport report;
    if (folders.OneFolder())
        return report;
    std::error_code ec;
    fs::create_directories(folders.user / "rules", ec);
    if (ec) {
        report.problem =
            "cannot create the user data folder " + PathToUtf8(folders.user) + ": " + ec.message();
        return report;
    }
    CopyUserFilesOnce(folders);
    const fs::path shipped = folders.program / std::string(kDatasetFileName);
    const fs::path own = folders.user / std::string(kDatasetFileName);
    const auto shippedBytes = ReadFileBytes(shipped);
    if (!shippedBytes)
        return report;  // nothing to copy: the user's own copy, if any, is all there is
    FileStamp ownStamp;
    std::string why;
    const auto ownBytes = ReadFileBytes(own, &why, &ownStamp);
    if (ownBytes) {
        const auto shippedBuild = BuildOfBytes(*shippedBytes);
        const auto ownBuild = BuildOfBytes(*ownBytes);
        // A copy whose build cannot be read may be the user's own work: it is never replaced.
        if (!shippedBuild || !ownBuild || *shippedBuild <= *ownBuild)
            return report;
        report.keptAs = folders.user /
                        (std::string(kDatasetFileName) + "." + std::to_string(*ownBuild) + ".old");
    } else if (fs::exists(own, ec)) {
        report.problem = why;  // there, but not readable: not overwritten
        return report;
    } else {
        ownStamp = StampOf(own, {});
    }
    bool conflict = false;
    const bool written =
        report.keptAs.empty()
            ? WriteFileIfUnchanged(own, *shippedBytes, ownStamp, nullptr, &why)
            : ReplaceFileIfUnchanged(own, *shippedBytes, ownStamp, report.keptAs, &conflict, &why);
    if (!written) {
        report.keptAs.clear();
        report.problem = "cannot copy " + PathToUtf8(shipped) + " to the user data folder: " + why;
        return report;
    }
    report.copied = true;
    return report;
}

DataFolders StartUpDataFolders(const std::optional<std::filesystem::path>& explicitFolder,
                               const char* argv0, std::string* problem) {
    DataFolders folders = ResolveDataFolders(explicitFolder, argv0);
    const UserFolderReport report = PrepareUserFolder(folders);
    if (problem)
        *problem = report.problem;
    return folders;
}

}  // namespace daz
