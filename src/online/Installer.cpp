#include "online/Installer.h"

#include <system_error>

#include "core/Utf8Path.h"
#include "online/ArchiveCheck.h"
#include "online/NumberedNames.h"

namespace daz::online {

namespace {

constexpr int kNumberedAttempts = 10;
constexpr std::chrono::milliseconds kExtractLimit{120000};

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

InstallResult Refuse(const std::filesystem::path& downloadFolder, std::string text) {
    std::error_code ec;
    std::filesystem::remove_all(downloadFolder, ec);
    return {false, std::move(text), {}};
}

}  // namespace

std::vector<std::filesystem::path> MoveTree(const std::filesystem::path& source,
                                            const std::filesystem::path& destination,
                                            Files& files) {
    std::vector<std::filesystem::path> kept;
    std::error_code ec;
    std::filesystem::create_directories(destination, ec);
    for (const auto& entry : std::filesystem::directory_iterator(source, ec)) {
        const auto to = destination / entry.path().filename();
        std::error_code typeError;
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            const auto inner = MoveTree(entry.path(), to, files);
            kept.insert(kept.end(), inner.begin(), inner.end());
            continue;
        }
        bool copied = files.Copy(entry.path(), to, nullptr);
        for (int attempt = 1; !copied && attempt <= kNumberedAttempts; ++attempt)
            copied = files.Copy(entry.path(), NumberedName(to, attempt, Exists), nullptr);
        if (copied)
            files.Remove(entry.path());
        else
            kept.push_back(to);
    }
    std::error_code removeError;
    std::filesystem::remove(source, removeError);  // fails, as wanted, while files are kept
    return kept;
}

InstallResult InstallPackage(const std::filesystem::path& archive,
                             const std::filesystem::path& extractor,
                             const std::filesystem::path& programFolder, CommandRunner& runner,
                             Files& files) {
    const auto downloadFolder = archive.parent_path();
    const auto extractFolder = downloadFolder / "Extract";
    const std::string archiveText = PathToUtf8(archive);

    const CommandResult listing = runner.Run(extractor, {"l", "-slt", archiveText}, kExtractLimit);
    if (!listing.started)
        return Refuse(downloadFolder, "Info: Error could not start the extractor");
    if (listing.exitCode != 0)
        return Refuse(downloadFolder, "Info: Package refused - the archive cannot be read");
    const auto entries = ParseSevenZipListing(listing.output);
    if (entries.empty())
        return Refuse(downloadFolder, "Info: Package refused - the archive is empty");
    if (auto refusal = RefuseArchive(entries))
        return Refuse(downloadFolder, std::move(*refusal));

    std::error_code ec;
    std::filesystem::remove_all(extractFolder, ec);
    std::filesystem::create_directories(extractFolder, ec);
    const CommandResult extracted = runner.Run(
        extractor, {"x", archiveText, "-o" + PathToUtf8(extractFolder), "-y"}, kExtractLimit);
    if (!extracted.started || extracted.exitCode != 0)
        return Refuse(downloadFolder, "Info: Package refused - extraction failed");
    if (const auto link = LinkLeaving(extractFolder))
        return Refuse(downloadFolder, "Info: Package refused - the link \"" +
                                          PathToUtf8(link->lexically_relative(extractFolder)) +
                                          "\" points outside");

    InstallResult result;
    result.notInstalled = MoveTree(extractFolder, programFolder, files);
    if (!result.notInstalled.empty()) {
        result.status = "Info: Could not install";
        for (const auto& p : result.notInstalled)
            result.status += " " + PathToUtf8(p.filename());
        result.status += " (kept in " + PathToUtf8(extractFolder) + ")";
        return result;
    }
    std::filesystem::remove_all(downloadFolder, ec);
    result.ok = true;
    result.status = "Update Downloaded";
    return result;
}

}  // namespace daz::online
