#include "cli/CommandRunner.h"

#include <algorithm>
#include <exception>

namespace daz::cli {

namespace {

std::string Words(const Command& c) {
    std::string s;
    for (const auto& w : c.words)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

void PrintUsage(std::ostream& os, const std::vector<Command>& commands) {
    os << "usage: daz-cli <command> [options]\n\ncommands:\n";
    for (const auto& c : commands) {
        os << "  " << Words(c) << (c.synopsis.empty() ? "" : " " + c.synopsis) << "\n      "
           << c.summary << "\n";
    }
    os << "\nEvery command takes --help. --data-dir (else DAZ_HOME) names one folder for all "
          "data; without it the program's folder is used, with the user's files in the per-user "
          "data folder where this user cannot write the program's (see dataset info).\n";
}

void PrintCommandHelp(std::ostream& os, const Command& c) {
    os << "usage: daz-cli " << Words(c) << (c.synopsis.empty() ? "" : " " + c.synopsis) << "\n"
       << c.summary << "\n";
    if (!c.details.empty())
        os << "\n" << c.details;
}

}  // namespace

const Command* FindCommand(const std::vector<Command>& commands,
                           const std::vector<std::string>& args) {
    const Command* best = nullptr;
    for (const auto& c : commands) {
        if (c.words.size() > args.size())
            continue;
        if (!std::equal(c.words.begin(), c.words.end(), args.begin()))
            continue;
        if (!best || c.words.size() > best->words.size())
            best = &c;
    }
    return best;
}

Args CommandArgs(const Command& command, const std::vector<std::string>& args) {
    OptionSpec spec = command.options;
    // The options every command takes.
    spec.flags.insert("--help");
    spec.valued.insert("--data-dir");
    const std::vector<std::string> rest(
        args.begin() + static_cast<std::ptrdiff_t>(command.words.size()), args.end());
    return Args(rest, spec);
}

int RunCommands(const std::vector<Command>& commands, const std::vector<std::string>& args,
                CliContext& ctx) {
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? ctx.err : ctx.out, commands);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const Command* command = FindCommand(commands, args);
    if (!command) {
        std::string given = args[0];
        if (args.size() > 1 && args[1].rfind("--", 0) != 0)
            given += " " + args[1];
        ctx.err << "daz-cli: unknown command \"" << given << "\"\n";
        PrintUsage(ctx.err, commands);
        return kExitUsage;
    }
    try {
        const Args parsed = CommandArgs(*command, args);
        if (parsed.Flag("--help")) {
            PrintCommandHelp(ctx.out, *command);
            return kExitOk;
        }
        if (parsed.Positional().size() > command->positionals) {
            throw UsageError{"unexpected argument \"" + parsed.Positional()[command->positionals] +
                             "\""};
        }
        return command->run(parsed, ctx);
    } catch (const UsageError& e) {
        ctx.err << "daz-cli: " << e.reason << "\n";
        PrintCommandHelp(ctx.err, *command);
        return kExitUsage;
    }
}

}  // namespace daz::cli
