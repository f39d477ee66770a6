#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "CliRunner.h"
#include "cli/CommandRunner.h"
#include "cli/Front.h"

namespace daz {
namespace {

using testing::RunCommand;

// DAZ_HOME unset for the life of the object, restored after.
class NoDazHome {
  public:
    NoDazHome() {
        if (const char* home = std::getenv("DAZ_HOME"))
            saved_ = home;
        unsetenv("DAZ_HOME");
    }
    ~NoDazHome() {
        if (!saved_.empty())
            setenv("DAZ_HOME", saved_.c_str(), 1);
    }
    NoDazHome(const NoDazHome&) = delete;
    NoDazHome& operator=(const NoDazHome&) = delete;

  private:
    std::string saved_;
};

TEST(Front, RunsOnlyToolkitFreeCommandsGivenAChosenFolder) {
    const NoDazHome noHome;
    struct Case {
        std::vector<std::string> args;
        bool inFront;
    };
    const Case cases[] = {
        {{"rate", "--data-dir", "d", "--type", "Casement", "--system", "S"}, true},
        {{"dataset", "info", "--data-dir", "d"}, true},
        {{"grid", "--type", "Casement", "--data-dir", "d", "--system", "S"}, true},
        // The per-user folder is the toolkit's to name.
        {{"rate", "--type", "Casement", "--system", "S"}, false},
        // Drawing commands, the list of all commands and unknown ones are the whole program's.
        {{"label", "--data-dir", "d", "--out", "x.png"}, false},
        {{"update", "--data-dir", "d"}, false},
        {{"help"}, false},
        {{}, false},
        {{"frobnicate", "--data-dir", "d"}, false},
        // A usage error reads no folder and reads the same in both.
        {{"rate", "--colour"}, true},
        {{"rate", "--help"}, true},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const auto& a : c.args)
            text += a + " ";
        SCOPED_TRACE(text);
        EXPECT_EQ(cli::RunsInFront(c.args), c.inFront);
    }
    setenv("DAZ_HOME", "/nonexistent/daz-home", 1);
    EXPECT_TRUE(cli::RunsInFront({"rate", "--type", "Casement", "--system", "S"}));
    EXPECT_FALSE(cli::RunsInFront({"report", "--type", "Casement", "--system", "S"}));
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
