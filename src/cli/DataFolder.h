// The data folder and dataset load shared by the commands.
#pragma once

#include <filesystem>
#include <string>

#include "calc/RulePack.h"
#include "cli/Cli.h"
#include "core/DataFolders.h"
#include "dataset/DatasetFile.h"

namespace daz::cli {

// The folders of this run as the window decides them: --data-dir, else DAZ_HOME, is the one
// folder for everything; else the executable's folder, with the user's files in the per-user
// data folder when this user cannot write it. A problem preparing that folder is a warning.
DataFolders CommandFolders(const Args& args, CliContext& ctx);

// The folder of the user's files (the dataset, the user glass and sections) of CommandFolders.
std::filesystem::path DataFolder(const Args& args, CliContext& ctx);

// The rule packs of the folders (the program's, then the user's); each pack error is a warning.
RulePackSet CommandRulePacks(const DataFolders& folders, CliContext& ctx);

// The dataset file in `folder` as UTF-8 text, as messages and JSON name it.
std::string DatasetFileText(const std::filesystem::path& folder);

// Loads the dataset; on failure writes the program's message (and why) to ctx.err.
LoadResult LoadForCommand(const std::filesystem::path& folder, CliContext& ctx);

}  // namespace daz::cli
