// The command line's front program: it links no toolkit, so it starts in a fraction of the time
// the whole program takes to load its libraries, runs the commands that draw nothing itself and
// hands every other command line to the whole program.
#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace daz::cli {

// The file name of the whole program, beside the front in the same folder.
inline constexpr const char* kWholeProgramName = "daz-cli-full";

// The commands that need no toolkit: all but the pictures, documents, order lists and updates.
std::vector<Command> ToolkitFreeCommands();

// True when the front runs `args` itself: a command of `commands` (ToolkitFreeCommands), not
// the help.
bool RunsInFront(const std::vector<Command>& commands, const std::vector<std::string>& args);

// Runs `args` here when RunsInFront says so; else replaces this process with the whole program
// (same arguments, same standard streams), and returns only when it could not be started.
int RunOrHandOver(const std::vector<std::string>& args, CliContext& ctx, char** argv);

}  // namespace daz::cli
