// The command line: a thin composition root over the dataset and calculation layers. Commands
// write to the streams they are given, so they run in-process in tests.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "core/Clock.h"

namespace daz::cli {

struct CliContext {
    std::ostream& out;
    std::ostream& err;
    const char* argv0 = nullptr;  // for the program folder when --data-dir and DAZ_HOME are absent
    const Clock& clock;
    bool errIsTerminal = false;  // standard error is a terminal: progress bars may show there
};

struct Command {
    std::vector<std::string> words;  // e.g. {"dataset", "info"}
    std::string synopsis;            // options after the words
    std::string summary;             // one line
    OptionSpec options;              // --help and --data-dir are added to every command
    std::function<int(const Args&, CliContext&)> run;
    std::string details;     // shown by --help after the summary: defaults, exit codes
    size_t positionals = 0;  // words the command takes besides its options
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // ran, and found or hit a problem
inline constexpr int kExitUsage = 2;

// Runs the command named by `args` (without the program name), any of them; returns the exit
// status.
int RunCli(const std::vector<std::string>& args, CliContext& ctx);

// Commands of each area, registered by RunCli.
std::vector<Command> DatasetCommands();
std::vector<Command> RateCommands();
std::vector<Command> OutputCommands();
std::vector<Command> UpdateCommands();
std::vector<Command> ComplianceCommands();
std::vector<Command> CatalogueCommands();
std::vector<Command> DiffCommands();
std::vector<Command> FingerprintCommands();
std::vector<Command> OrderCommands();
std::vector<Command> SubstituteCommands();
std::vector<Command> ReportsCommands();

}  // namespace daz::cli
