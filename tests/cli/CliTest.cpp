#include <gtest/gtest.h>

#include <sstream>

#include "CliRunner.h"
#include "cli/Json.h"

namespace daz {
namespace {

using testing::RunCommand;

TEST(Cli, UsageErrorsSayWhyAndShowTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{}, "usage: daz-cli"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"dataset", "explode"}, "unknown command \"dataset explode\""},
        {{"dataset", "info", "--colour"}, "unknown option --colour"},
        {{"dataset", "info", "--data-dir"}, "--data-dir needs a value"},
        {{"dataset", "info", "--json=yes"}, "--json takes no value"},
        {{"dataset", "check", "extra"}, "unexpected argument \"extra\""},
        {{"dataset", "info", "--data-dir", "a", "--data-dir", "b"}, "--data-dir is given twice"},
    };
    for (const auto& c : cases) {
        const auto run = RunCommand(c.args);
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: daz-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

// Every command takes the common options: --help, and --data-dir before or after it.
TEST(Cli, EveryCommandTakesTheCommonOptions) {
    const std::vector<std::vector<std::string>> commands{{"dataset", "info"},
                                                         {"dataset", "save"},
                                                         {"dataset", "check"},
                                                         {"rate"},
                                                         {"grid"},
                                                         {"uf-matrix"},
                                                         {"label"},
                                                         {"scheme-label"},
                                                         {"report"},
                                                         {"print-label"},
                                                         {"calibration-sheet"}};
    for (const auto& words : commands) {
        std::string name;
        for (const auto& w : words)
            name += (name.empty() ? "" : " ") + w;
        SCOPED_TRACE(name);
        for (const bool withDataDir : {false, true}) {
            auto args = words;
            if (withDataDir)
                args.insert(args.end(), {"--data-dir", "somewhere"});
            args.push_back("--help");
            const auto run = RunCommand(args);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out.rfind("usage: daz-cli " + name, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
    const auto help = RunCommand({"help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("dataset check"), std::string::npos);
}

// A product command's help says what each option not given stands for.
TEST(Cli, ProductCommandsStateTheirDefaults) {
    for (const char* command : {"rate", "grid", "label", "scheme-label", "report", "print-label"}) {
        const auto run = RunCommand({command, "--help"});
        SCOPED_TRACE(command);
        for (const char* says :
             {"the first section the system offers", "glass row 0", "the lowest psi",
              "panel: \"Full Panel\"", "door panel 0", "docl", "--low-profile-gaskets"}) {
            EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
        }
    }
}

TEST(Json, EscapesAndRoundTripsNumbers) {
    std::ostringstream os;
    cli::JsonWriter json(os);
    json.BeginObject().Key("a\"b").String("x\\y\n\x01");
    json.Key("n").Number(0.1).Key("list").BeginArray().Integer(1).Bool(false).Null().EndArray();
    json.EndObject().Finish();
    EXPECT_EQ(os.str(),
              "{\"a\\\"b\":\"x\\\\y\\n\\u0001\",\"n\":0.10000000000000001,"
              "\"list\":[1,false,null]}\n");
    EXPECT_EQ(cli::JsonWriter::FormatNumber(1.0 / 0.0), "null");
    // Text that is not UTF-8 (a Latin-1 byte, a sequence cut short) never reaches the output.
    EXPECT_EQ(cli::JsonWriter::Quote("Caf\xE9 \xE2\x82 \xC2\xB2"),
              "\"Caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD \xC2\xB2\"");
}

}  // namespace
}  // namespace daz
