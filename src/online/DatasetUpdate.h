// Taking a downloaded dataset: it must be a whole dataset of the build the index named before it
// replaces DAZ.DAT, and the replaced file is kept beside it until the new one has loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/FileStamp.h"
#include "online/Fetch.h"
#include "online/Ports.h"
#include "online/UpdateIndex.h"

namespace daz::online {

inline constexpr std::string_view kDatasetBackupName = "DAZ.DAT.bak";

// Why `bytes` may not replace the dataset ("Info: ..."), or nullopt when it may: it holds the
// "<MemoGlassFull>" tag, splits into all eight sections, each closed by its end tag, its version
// block has its seven lines and its build is `entry.version`, and its SHA-256 is the entry's
// digest when the index gave one.
std::optional<std::string> RefuseDownloadedDataset(const std::string& bytes,
                                                   const IndexEntry& entry);

struct DatasetDownload {
    std::string status;   // the dataset status line: "Update Downloaded" or the failure
    std::string failure;  // the "Info: ..." text of a failure; empty on success
    std::optional<std::string> bytes;  // the new dataset's bytes, for this run's load
    bool declined = false;             // the acceptance kept the current data (status says why)
};

// Asked with a whole, acceptable download before it replaces DAZ.DAT: nullopt takes it, a text
// keeps the current data (nothing is written) and becomes the status line.
using DatasetAcceptance = std::function<std::optional<std::string>(const std::string& downloaded)>;

// The name a downloaded dataset is kept under when DAZ.DAT changed while it downloaded:
// "DAZ.DAT.download-0044".
std::string DownloadKeptName(std::int64_t build);

// Fetches the dataset the index entry names and, when it is acceptable, replaces DAZ.DAT with it
// under the file's lock, only while the file is still as `read` (what the load read before the
// download: a missing file stamped as missing), keeping the replaced file as DAZ.DAT.bak. When
// another program saved DAZ.DAT meanwhile (or is saving it) both are kept: the download goes
// beside it under DownloadKeptName, and the failure says so. Any other failure writes nothing,
// and so does an `accept` that declines the download.
DatasetDownload DownloadDataset(HttpFetcher& http, Files& files,
                                const std::filesystem::path& programFolder, const IndexEntry& entry,
                                const FileStamp& read, const DownloadKind& kind = kDatasetDownload,
                                const DatasetAcceptance& accept = {});

// After the new dataset has loaded: drop the backup. After it failed to load: put it back.
void DropDatasetBackup(const std::filesystem::path& programFolder);
bool RestoreDatasetBackup(const std::filesystem::path& programFolder, std::string* why);
// The two after the load of a downloaded dataset: nullopt when it loaded (the backup dropped),
// else the "Info: ..." text of what became of the previous file.
std::optional<std::string> SettleDatasetBackup(const std::filesystem::path& programFolder,
                                               bool loaded);

}  // namespace daz::online
