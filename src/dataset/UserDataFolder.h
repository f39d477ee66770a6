// Makes the per-user data folder ready before the dataset loads: the folder itself, and the
// program's DAZ.DAT copied there on first use and again whenever the program's copy is the newer
// build (a new release of the program brings a newer dataset than the user's).
#pragma once

#include <optional>
#include <string>

#include "core/DataFolders.h"

namespace daz {

// The build number a DAZ.DAT carries (its version block's build line), or nullopt when the file
// is missing or carries none.
std::optional<long> DatasetFileBuild(const std::filesystem::path& file);

// What PrepareUserFolder did; `problem` says why it could not do it (the load then reports the
// missing or old dataset in the usual way).
struct UserFolderReport {
    bool copied = false;           // the program's DAZ.DAT was put in the user folder
    std::filesystem::path keptAs;  // the user's older copy it replaced, kept here
    std::string problem;
};

// Nothing for one folder for everything. Otherwise creates the user folder and its "rules"
// folder, copies the program folder's user glass and user sections files where the user has none
// yet, and copies the program's DAZ.DAT there when the user has none, or when both carry a
// build and the program's is the higher: the user's copy is then kept as "DAZ.DAT.<build>.old".
// A copy of the same build or a newer one (a downloaded update, a save) stays.
UserFolderReport PrepareUserFolder(const DataFolders& folders);

// The folders of this run, as the window and the command line decide them at start-up
// (ResolveDataFolders), with the user folder made ready (PrepareUserFolder). *problem says what
// could not be done there; the program still runs.
DataFolders StartUpDataFolders(const std::optional<std::filesystem::path>& explicitFolder,
                               const char* argv0, std::string* problem = nullptr);

}  // namespace daz
