// `daz-cli diff` and the impact `daz-cli update` works out before it installs: exit statuses,
// the file, and an update that worsens a band refused without --accept-worse, nothing touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../qt/LocalHttpServer.h"
#include "CliRunner.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

std::string Sample() {
    return testing::ReadWholeFile(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT");
}

// The sample with one Crystal Units glass's Ug raised: its products get worse.
std::string WorseGlass(std::string text) {
    const std::string from = "4/20/4 Toughened/CU Warmcoat Argon,Crystal Units,1.1,";
    text.replace(text.find(from), from.size(),
                 "4/20/4 Toughened/CU Warmcoat Argon,Crystal Units,1.6,");
    return text;
}

std::string NextBuild(std::string text) {
    text.replace(text.find("\r\n0042\r\n", text.find("<MemoVersion>")), 8, "\r\n0043\r\n");
    return text;
}

TEST(DiffCommand, ExitsZeroWhenNothingChangesFourWhenProductsDoTwoOnUsage) {
    testing::TempFolder dir;  // one folder a test: the two datasets in folders of their own
    const fs::path before = dir.path() / "old";
    const fs::path after = dir.path() / "new";
    fs::create_directories(before);
    fs::create_directories(after);
    dir.Write("old/DAZ.DAT", Sample());
    dir.Write("new/DAZ.DAT", WorseGlass(Sample()));
    const std::vector<std::string> part{"--data-dir", DAZ_SAMPLE_DATA_DIR, "--system",
                                        "Halcyon 60", "--supplier",        "Crystal Units",
                                        "--spacer",   "Edgetherm Plus"};
    const auto diff = [&](const fs::path& to, std::vector<std::string> more) {
        std::vector<std::string> args{"diff", "--from", before.string(), "--to", to.string()};
        args.insert(args.end(), part.begin(), part.end());
        args.insert(args.end(), more.begin(), more.end());
        return RunCommand(args);
    };

    auto r = diff(before, {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0 products change band: 0 better, 0 worse\n"), std::string::npos);

    // The glass in the 54 casement and 18 top swing frames of Halcyon 60.
    r = diff(after, {"--json"});
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_NE(r.out.find("\"changed\":72,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"inputs\":[\"glass line\"]"), std::string::npos);

    const fs::path file = after / "changes.jsonl";
    r = diff(after, {"--out", file.string()});
    EXPECT_EQ(r.status, 4) << r.err;
    std::istringstream lines(testing::ReadWholeFile(file));
    std::string line;
    size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(line.starts_with("{\"change\":\"changed\",\"what\":\"product\"")) << line;
    }
    EXPECT_EQ(count, 72u);

    EXPECT_EQ(RunCommand({"diff", "--to", after.string()}).status, 2);
    EXPECT_EQ(diff(after, {"--out", "changes.txt"}).status, 2);
    EXPECT_EQ(diff(after, {"--jobs", "0"}).status, 2);
    r = RunCommand({"diff", "--from", (before / "none").string(), "--to", after.string()});
    EXPECT_EQ(r.status, 1);
}

TEST(UpdateCommand, AWorseBandIsInstalledOnlyWithAcceptWorse) {
    testing::LocalHttpServer server;
    testing::TempFolder dir;
    const std::string sample = Sample();
    const std::string next = NextBuild(WorseGlass(sample));
    dir.Write("DAZ.DAT", sample);
    server.Serve("/index", {200, "DAZ.DAT\t43\t" + server.Url("/data") + "\r\n", {}, 0, false});
    server.Serve("/data", {200, next, {}, 0, false});
    const auto update = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"update",    "--data-dir",         dir.path().string(),
                                      "--index",   server.Url("/index"), "--system",
                                      "Halcyon 60"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCommand(args);
    };

    auto r = update({"--impact"});
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.out.find(" products change band: 0 better, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Casement, Halcyon 60, HL101/HL201/HL301/HLB20, 4/20/4 Toughened/CU "
                         "Warmcoat Argon (Crystal Units)"),
              std::string::npos);
    EXPECT_NE(r.err.find("Dataset: Update not installed: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("give --accept-worse to install it"), std::string::npos);
    // Refused: the dataset byte for byte as it was, no backup, no download kept.
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), sample);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    r = update({"--accept-worse"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Dataset: Update Downloaded\n");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), next);
}

// Products change, no band worsens: the update goes in without asking.
TEST(UpdateCommand, AnUpdateThatWorsensNoBandGoesIn) {
    testing::LocalHttpServer server;
    testing::TempFolder dir;
    std::string next = NextBuild(Sample());
    const std::string sel = "Aluslide 90,36872,33932,36330";
    next.replace(next.find(sel), sel.size(), "Aluslide 90,36872,33932,36331");
    dir.Write("DAZ.DAT", Sample());
    server.Serve("/index", {200, "DAZ.DAT\t43\t" + server.Url("/data") + "\r\n", {}, 0, false});
    server.Serve("/data", {200, next, {}, 0, false});
    const auto r = RunCommand(
        {"update", "--data-dir", dir.path().string(), "--index", server.Url("/index"), "--impact"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("0 products change band: 0 better, 0 worse\n")) << r.out;
    // No rule packs in this folder: no verdict on either side.
    EXPECT_NE(r.out.find("SEL 36330 -> 36331, regulations no-rule -> no-rule [SEL line]\n"),
              std::string::npos);
    EXPECT_TRUE(r.out.ends_with("Dataset: Update Downloaded\n"));
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), next);
}

}  // namespace
}  // namespace daz
