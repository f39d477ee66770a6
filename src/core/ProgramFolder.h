// The program folder: the running executable's folder, unless the command line (--data-dir) or
// DAZ_HOME names another. Which folder holds which files is DataFolders' decision.
#pragma once

#include <filesystem>
#include <optional>

namespace daz {

// The folder of the running executable; `argv0` is the fallback where the system cannot say.
std::filesystem::path ExecutableFolder(const char* argv0);

// `explicitFolder` when given, else $DAZ_HOME when set and not empty, else nothing.
std::optional<std::filesystem::path> ChosenFolder(
    const std::optional<std::filesystem::path>& explicitFolder);

// `explicitFolder` when given, else $DAZ_HOME when set and not empty, else the executable's.
std::filesystem::path ResolveProgramFolder(
    const std::optional<std::filesystem::path>& explicitFolder, const char* argv0);

}  // namespace daz
