// The data folder and dataset load shared by the commands.
#pragma once

#include <filesystem>

#include "cli/Cli.h"
#include "dataset/DatasetFile.h"

namespace daz::cli {

// --data-dir, else DAZ_HOME, else the executable's folder.
std::filesystem::path DataFolder(const Args& args, const CliContext& ctx);

// Loads the dataset; on failure writes the program's message (and why) to ctx.err.
LoadResult LoadForCommand(const std::filesystem::path& folder, CliContext& ctx);

}  // namespace daz::cli
