// The data folders of this run, decided once at start-up by the window and the command line alike:
// the platform's per-user data folder comes from Qt, the decision and the preparation of the
// folder from the plain layers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/DataFolders.h"

namespace daz {

// The platform's per-user data folder of the program (QStandardPaths::AppDataLocation as the
// window names it: "~/.local/share/DAZ" on Linux, "%APPDATA%/DAZ" on Windows); "" when the
// platform has none.
std::filesystem::path PerUserDataFolder();

// Decides the folders (ResolveDataFolders) and makes the user folder ready (PrepareUserFolder).
// *problem says what could not be done there; the program still runs.
DataFolders StartUpDataFolders(const std::optional<std::filesystem::path>& explicitFolder,
                               const char* argv0, std::string* problem = nullptr);

}  // namespace daz
