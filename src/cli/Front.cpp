#include "cli/Front.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/CommandRunner.h"
#include "core/ProgramFolder.h"
#include "core/Utf8Path.h"

namespace daz::cli {

std::vector<Command> ToolkitFreeCommands() {
    std::vector<Command> all;
    for (auto* commands :
         {DatasetCommands, RateCommands, ComplianceCommands, CatalogueCommands, DiffCommands,
          FingerprintCommands, SubstituteCommands, ReportsCommands}) {
        for (auto& c : commands())
            all.push_back(std::move(c));
    }
    return all;
}

bool RunsInFront(const std::vector<Command>& commands, const std::vector<std::string>& args) {
    // The help lists every command: the whole program's to print.
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h")
        return false;
    return FindCommand(commands, args) != nullptr;
}

int RunOrHandOver(const std::vector<std::string>& args, CliContext& ctx, char** argv) {
    const std::vector<Command> commands = ToolkitFreeCommands();
    if (RunsInFront(commands, args))
        return RunCommands(commands, args, ctx);
    const std::string whole = PathToUtf8(ExecutableFolder(argv[0]) / kWholeProgramName);
    std::cout.flush();
    std::cerr.flush();
    execv(whole.c_str(), argv);
    ctx.err << "daz-cli: cannot start " << whole << ": " << std::strerror(errno) << "\n";
    return 70;
}

}  // namespace daz::cli
