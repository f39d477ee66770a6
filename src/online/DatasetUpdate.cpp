#include "online/DatasetUpdate.h"

#include <system_error>

#include "core/Lines.h"
#include "core/PlatformFiles.h"
#include "core/Sha256.h"
#include "core/Text.h"
#include "dataset/DatasetFile.h"
#include "online/Fetch.h"

namespace daz::online {

namespace {

// The first section whose opening tag line has no closing tag line after it, or nullopt. A
// download cut inside a section still splits into all eight, so the end tags are what tell a
// whole file from a truncated one.
std::optional<Section> UnclosedSection(const std::string& bytes) {
    std::optional<Section> open;
    bool seen[kSectionCount] = {};
    ForEachLine(bytes, [&](std::string_view line) {
        line = TrimView(line);
        if (line.size() < 3 || line.front() != '<' || line.back() != '>')
            return;
        for (Section s : kAllSections) {
            const std::string_view tag = SectionTag(s);
            const bool closing = line[1] == '/';
            const std::string_view name =
                line.substr(closing ? 2 : 1, line.size() - (closing ? 3 : 2));
            if (name != tag)
                continue;
            if (!closing && !open) {
                open = s;
            } else if (closing && open == s) {
                seen[static_cast<size_t>(Index(s))] = true;
                open.reset();
            }
        }
    });
    for (Section s : kAllSections)
        if (!seen[static_cast<size_t>(Index(s))])
            return s;
    return std::nullopt;
}

constexpr size_t kVersionLines = 7;

}  // namespace

std::optional<std::string> RefuseDownloadedDataset(const std::string& bytes,
                                                   const IndexEntry& entry) {
    if (!Contains(bytes, "<MemoGlassFull>"))
        return "Info: Download is not a dataset (no <MemoGlassFull>)";
    if (!entry.sha256.empty() && Sha256Hex(bytes) != entry.sha256)
        return "Info: Download does not match the index's SHA-256";
    const auto sections = SplitSectionBytes(bytes);
    for (Section s : kAllSections)
        if (sections[static_cast<size_t>(Index(s))].empty())
            return "Info: Download is incomplete (no <" + std::string(SectionTag(s)) + "> lines)";
    if (const auto unclosed = UnclosedSection(bytes))
        return "Info: Download is incomplete (<" + std::string(SectionTag(*unclosed)) +
               "> is not closed by </" + std::string(SectionTag(*unclosed)) + ">)";
    const auto& version = sections[static_cast<size_t>(Index(Section::Version))];
    if (version.size() < kVersionLines)
        return "Info: Download is incomplete (<MemoVersion> has " + std::to_string(version.size()) +
               " of its " + std::to_string(kVersionLines) + " lines)";
    const std::string build = version.size() > 2 ? Trim(version[2]) : std::string();
    if (ReadVersion(build) != entry.version || build.empty())
        return "Info: Download is build " + (build.empty() ? std::string("?") : build) +
               ", the index lists " + std::to_string(entry.version);
    return std::nullopt;
}

std::string DownloadKeptName(std::int64_t build) {
    std::string digits = std::to_string(build);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return std::string(kDatasetFileName) + ".download-" + digits;
}

DatasetDownload DownloadDataset(HttpFetcher& http, Files& files,
                                const std::filesystem::path& programFolder, const IndexEntry& entry,
                                const FileStamp& read, const DownloadKind& kind,
                                const DatasetAcceptance& accept) {
    DatasetDownload result;
    auto fail = [&](std::string info) {
        result.status = StatusText(info);
        result.failure = std::move(info);
        return result;
    };
    if (const std::string refused = RefuseAddress(entry.address); !refused.empty())
        return fail("Info: The update index lists dataset build " + std::to_string(entry.version) +
                    " but " + refused);
    FetchedText fetched = FetchText(http, entry.address, kind);
    if (!fetched.ok)
        return fail(std::move(fetched.text));
    if (auto refusal = RefuseDownloadedDataset(fetched.text, entry))
        return fail(*refusal + " from " + entry.address);
    if (accept) {
        if (auto kept = accept(fetched.text)) {
            result.status = std::move(*kept);
            result.declined = true;
            return result;
        }
    }
    const auto target = programFolder / kDatasetFileName;
    std::string why;
    bool conflict = false;
    if (!files.ReplaceIfUnchanged(target, fetched.text, read, programFolder / kDatasetBackupName,
                                  &conflict, &why)) {
        if (!conflict)
            return fail("Info: Could not replace DAZ.DAT, so the update was not installed (" + why +
                        ")");
        const std::string kept = DownloadKeptName(entry.version);
        std::string keptWhy;
        const std::string notReplaced =
            "Info: DAZ.DAT was changed by another program while the update downloaded (or is "
            "being saved just now), so it was not replaced";
        if (!files.Write(programFolder / kept, fetched.text, &keptWhy))
            return fail(notReplaced + ", and the downloaded build could not be kept (" + keptWhy +
                        ")");
        return fail(notReplaced + "; both are kept: the downloaded build " +
                    std::to_string(entry.version) + " is " + kept + " beside it");
    }
    result.status = "Update Downloaded";
    result.bytes = std::move(fetched.text);
    return result;
}

void DropDatasetBackup(const std::filesystem::path& programFolder) {
    std::error_code ec;
    std::filesystem::remove(programFolder / kDatasetBackupName, ec);
}

bool RestoreDatasetBackup(const std::filesystem::path& programFolder, std::string* why) {
    std::error_code ec;
    const auto backup = programFolder / kDatasetBackupName;
    if (!std::filesystem::exists(backup, ec))
        return false;
    return platform::MoveIntoPlace(backup, programFolder / kDatasetFileName, why);
}

std::optional<std::string> SettleDatasetBackup(const std::filesystem::path& programFolder,
                                               bool loaded) {
    if (loaded) {
        DropDatasetBackup(programFolder);
        return std::nullopt;
    }
    std::string why;
    return RestoreDatasetBackup(programFolder, &why)
               ? "Info: The new dataset did not load; the previous DAZ.DAT is back"
               : "Info: The new dataset did not load; " + why;
}

}  // namespace daz::online
