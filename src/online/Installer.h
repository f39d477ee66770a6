// Installing a downloaded program package: checked, extracted with the console extractor into
// the download folder's "Extract" subfolder, then moved over the program folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "online/Ports.h"

namespace daz::online {

// What an extraction may write: the bytes of all files together and the number of entries,
// measured on the disk as it goes, whatever the listing said.
struct ExtractBudget {
    std::uint64_t bytes = 1ull << 30;
    std::uint64_t entries = 100000;
};

struct InstallResult {
    bool ok = false;
    std::string status;  // "Update Downloaded", or the "Info: ..." failure
    std::vector<std::filesystem::path> notInstalled;  // files whose sources were kept
};

// Moves every file under `source` to the same place under `destination`. A file that cannot be
// overwritten goes under the next numbered name (up to ten attempts: a running executable
// lands as "DAZ(3).exe" beside "DAZ.exe"); when none can be written its source is kept and it is
// listed in the result. Emptied folders of `source` are removed.
std::vector<std::filesystem::path> MoveTree(const std::filesystem::path& source,
                                            const std::filesystem::path& destination, Files& files);

// Lists `archive` with `extractor` and refuses it when an entry would leave the extraction
// folder; extracts it into the staging folder "Extract" beside it, stopped and refused as soon as
// what it has written passes `budget`; refuses it when a link points outside; then moves the
// tree into `programFolder`. The download folder (the archive's folder) is deleted when everything
// was installed and kept, with the files that were not, otherwise. A refused archive installs
// nothing.
InstallResult InstallPackage(const std::filesystem::path& archive,
                             const std::filesystem::path& extractor,
                             const std::filesystem::path& programFolder, CommandRunner& runner,
                             Files& files, const ExtractBudget& budget = {});

// What is under `folder`: the bytes of its regular files and the number of entries (links are
// counted, not followed). Stops counting once past `budget`.
struct TreeSize {
    std::uint64_t bytes = 0;
    std::uint64_t entries = 0;
};
TreeSize MeasureTree(const std::filesystem::path& folder, const ExtractBudget& budget);

}  // namespace daz::online
