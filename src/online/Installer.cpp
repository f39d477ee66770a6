/*
 * Installs a program package with an injected CommandRunner for the console extractor and Files
 * for the moves. InstallPackage lists the archive and refuses it through RefuseArchive before
 * anything is written, extracts into downloadFolder/Extract while a watch measures what was
 * written with MeasureTree and OverBudget, refuses links leaving that folder, and moves the tree
 * over the program folder with MoveTree. Each refusal goes through Refuse, which deletes the whole
 * download folder, archive included; only a move that left files behind keeps it.
 */
#include "online/Installer.h"

#include <optional>
#include <system_error>

#include "core/Utf8Path.h"
#include "online/ArchiveCheck.h"
#include "online/NumberedNames.h"

namespace daz::online {

namespace {

// After the plain name fails, numbered names 1 to 10 are tried, eleven copy attempts per file.
constexpr int kNumberedAttempts = 10;
// 120 s per extractor run, applied to the listing and to the extraction separately.
constexpr std::chrono::milliseconds kExtractLimit{120000};

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Removing the download folder removes the archive and any partial extraction together; removal
// errors are ignored.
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
    // An unreadable source sets ec and the loop simply has no entries; the source is then only
    // removed if empty.
    for (const auto& entry : std::filesystem::directory_iterator(source, ec)) {
        const auto to = destination / entry.path().filename();
        std::error_code typeError;
        // Only real folders are recursed into; a link to a folder is handed to Copy as an entry
        // and not walked.
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            const auto inner = MoveTree(entry.path(), to, files);
            kept.insert(kept.end(), inner.begin(), inner.end());
            continue;
        }
        // The source is removed only after some copy succeeded; a file no name accepted is listed
        // under its plain destination path, whose file name the install status reports.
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

// symlink_status keeps links from being followed: a link counts as an entry but adds no bytes.
// Stopping once past either limit keeps a huge tree from being walked in full; an iteration error
// ends the count with what was seen.
TreeSize MeasureTree(const std::filesystem::path& folder, const ExtractBudget& budget) {
    TreeSize size;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        ++size.entries;
        std::error_code entryError;
        if (it->symlink_status(entryError).type() == std::filesystem::file_type::regular) {
            const auto bytes = it->file_size(entryError);
            if (!entryError)
                size.bytes += bytes;
        }
        if (size.bytes > budget.bytes || size.entries > budget.entries)
            break;
    }
    return size;
}

namespace {

std::optional<std::string> OverBudget(const TreeSize& size, const ExtractBudget& budget) {
    // Bytes are checked before entries. A budget of at least 1 MiB is shown in whole MiB rounded
    // down, so the default 1 << 30 reads "1024 MB"; a budget of 1000 reads "1000 bytes".
    if (size.bytes > budget.bytes)
        return "Info: Package refused - it unpacks to more than " +
               (budget.bytes >= (1u << 20) ? std::to_string(budget.bytes >> 20) + " MB"
                                           : std::to_string(budget.bytes) + " bytes") +
               ", so the extraction was stopped";
    if (size.entries > budget.entries)
        return "Info: Package refused - it unpacks to more than " + std::to_string(budget.entries) +
               " files, so the extraction was stopped";
    return std::nullopt;
}

}  // namespace

InstallResult InstallPackage(const std::filesystem::path& archive,
                             const std::filesystem::path& extractor,
                             const std::filesystem::path& programFolder, CommandRunner& runner,
                             Files& files, const ExtractBudget& budget) {
    // The archive's own folder is the download folder, and Refuse deletes it, so the archive must
    // sit in a folder of its own.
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
    if (auto refusal = RefuseArchive(entries, budget.bytes))
        return Refuse(downloadFolder, std::move(*refusal));

    std::error_code ec;
    // Leftovers of an earlier run are removed first so the budget measures only this extraction.
    std::filesystem::remove_all(extractFolder, ec);
    std::filesystem::create_directories(extractFolder, ec);
    // The listing's sizes are the archive's word (a gzip stream's is its length modulo 4 GiB):
    // the budget holds for what is written, looked at while the extractor runs, and no one file
    // may grow past it (where the system enforces that).
    RunWatch watch;
    // Polled about every 100 ms; once the measured tree is over budget the runner stops the
    // extractor.
    watch.keepGoing = [&] { return !OverBudget(MeasureTree(extractFolder, budget), budget); };
    // One byte above the budget lets a capped file still measure as over budget afterwards instead
    // of passing as a cut-short file exactly within it.
    watch.maxFileBytes = budget.bytes + 1;
    const CommandResult extracted =
        runner.Run(extractor, {"x", archiveText, "-o" + PathToUtf8(extractFolder), "-y"},
                   kExtractLimit, watch);
    // Measured again after the run, since the last poll can precede the final writes; checked
    // before the exit code so a stopped extraction reports the budget, not "extraction failed".
    if (auto over = OverBudget(MeasureTree(extractFolder, budget), budget))
        return Refuse(downloadFolder, std::move(*over));
    if (!extracted.started || extracted.exitCode != 0)
        return Refuse(downloadFolder, "Info: Package refused - extraction failed");
    if (const auto link = LinkLeaving(extractFolder)) {
        std::error_code linkError;
        const auto target = std::filesystem::read_symlink(*link, linkError);
        return Refuse(downloadFolder, "Info: Package refused - the link \"" +
                                          PathToUtf8(link->lexically_relative(extractFolder)) +
                                          "\" points outside (to \"" + PathToUtf8(target) + "\")");
    }

    InstallResult result;
    // With files left behind, ok stays false and the download folder with the Extract tree is
    // kept; the status lists each kept file's name.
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
