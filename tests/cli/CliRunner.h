// Runs daz-cli commands in-process and keeps what they printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace daz::testing {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun RunCommand(const std::vector<std::string>& args,
                         DateTime now = DateTime{2026, 12, 12, 10, 30, 0}) {
    std::ostringstream out;
    std::ostringstream err;
    const FixedClock clock(now);
    cli::CliContext ctx{out, err, "/nonexistent/daz-cli", clock};
    CliRun run;
    run.status = cli::RunCli(args, ctx);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace daz::testing
