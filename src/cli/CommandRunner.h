// Runs one of a table of commands: the help, the option parsing every command shares and the
// usage errors. Plain C++, so a program that links no toolkit can run the commands that need none.
#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace daz::cli {

// The command whose words start `args`, the longest such; nullptr when none does.
const Command* FindCommand(const std::vector<Command>& commands,
                           const std::vector<std::string>& args);

// `args` (the command's words first) parsed with the command's options and those every command
// takes (--help, --data-dir). Throws UsageError.
Args CommandArgs(const Command& command, const std::vector<std::string>& args);

// Runs the command of `commands` named by `args` (without the program name), or prints the
// usage of them all; returns the exit status.
int RunCommands(const std::vector<Command>& commands, const std::vector<std::string>& args,
                CliContext& ctx);

}  // namespace daz::cli
