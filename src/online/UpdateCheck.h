// One update check: the program package and the dataset looked up in the index, the dataset
// downloaded and taken when newer, the program download handed back to be started.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "online/DatasetUpdate.h"
#include "online/Fetch.h"
#include "online/UpdateDecisions.h"

namespace daz::online {

struct CheckRequest {
    bool programAllowed = true;                           // false for a numbered copy
    std::string packageName = std::string(kPackageItem);  // the UpdateCheckOveride setting
    long releaseNumber = kReleaseNumber;                  // not positive: the built-in one
    long datasetBuild = 0;  // 0 when the loaded dataset's build is unreadable
    std::filesystem::path programFolder;
    // What DAZ.DAT was when the load read it (StampOf the bytes read); without it the file is
    // stamped when the check starts. A download replaces the file only while it is still so.
    std::optional<FileStamp> datasetRead;
    DownloadKind datasetDownload = kDatasetDownload;
    DatasetAcceptance acceptDataset;  // asked before a newer dataset replaces DAZ.DAT
};

struct CheckOutcome {
    std::string programStatus;          // the About window's program status line
    std::string programFailure;         // the "Info: ..." text when the index could not be read
    std::optional<IndexEntry> package;  // set when a program download should start
    DatasetDownload dataset;            // status line, failure and the new bytes, if any
    bool newerDatasetListed = false;
};

// What DAZ.DAT in `programFolder` is now (stamped as missing when it cannot be read).
FileStamp StampNow(const std::filesystem::path& programFolder);

// Runs the check against `index` (forgotten first, so the index is read once per check).
// The caller records the date of the check (LastUpdateCheck) and starts the program download.
CheckOutcome RunUpdateCheck(IndexSession& index, HttpFetcher& http, Files& files,
                            const CheckRequest& request);

}  // namespace daz::online
