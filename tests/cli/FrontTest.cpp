#include <gtest/gtest.h>

#include <sstream>

#include "CliRunner.h"
#include "cli/CommandRunner.h"
#include "cli/Front.h"

namespace daz {
namespace {

using testing::RunCommand;

TEST(Front, RunsOnlyToolkitFreeCommands) {
    struct Case {
        std::vector<std::string> args;
        bool inFront;
    };
    const Case cases[] = {
        {{"rate", "--data-dir", "d", "--type", "Casement", "--system", "S"}, true},
        {{"rate", "--type", "Casement", "--system", "S"}, true},
        {{"dataset", "info"}, true},
        {{"grid", "--type", "Casement", "--data-dir", "d", "--system", "S"}, true},
        // A usage error reads no folder and reads the same in both.
        {{"rate", "--colour"}, true},
        {{"rate", "--help"}, true},
        // Drawing commands, the list of all commands and unknown ones are the whole program's.
        {{"label", "--data-dir", "d", "--out", "x.png"}, false},
        {{"report", "--type", "Casement", "--system", "S"}, false},
        {{"update", "--data-dir", "d"}, false},
        {{"help"}, false},
        {{}, false},
        {{"frobnicate", "--data-dir", "d"}, false},
    };
    const auto commands = cli::ToolkitFreeCommands();
    for (const auto& c : cases) {
        std::string text;
        for (const auto& a : c.args)
            text += a + " ";
        SCOPED_TRACE(text);
        EXPECT_EQ(cli::RunsInFront(commands, c.args), c.inFront);
    }
}

// The front's commands are the whole program's: the same words pick the same command with the
// same options, and a run prints the same.
TEST(Front, CommandsAreTheWholeProgramsOwn) {
    const auto run = [](const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const FixedClock clock(DateTime{2026, 12, 12, 10, 30, 0});
        cli::CliContext ctx{out, err, "/nonexistent/daz-cli", clock};
        testing::CliRun r;
        r.status = cli::RunCommands(cli::ToolkitFreeCommands(), args, ctx);
        r.out = out.str();
        r.err = err.str();
        return r;
    };
    for (const auto& c : cli::ToolkitFreeCommands()) {
        std::vector<std::string> args = c.words;
        args.push_back("--help");
        const auto front = run(args);
        const auto whole = RunCommand(args);
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(front.status, whole.status);
        EXPECT_EQ(front.out, whole.out);
    }
    const std::vector<std::string> rate{"rate",     "--data-dir", DAZ_SAMPLE_DATA_DIR, "--type",
                                        "Casement", "--system",   "Ventra 70",         "--json"};
    const auto front = run(rate);
    const auto whole = RunCommand(rate);
    EXPECT_EQ(front.status, 0) << front.err;
    EXPECT_EQ(front.out, whole.out);
    EXPECT_EQ(front.err, whole.err);
}

}  // namespace
}  // namespace daz
