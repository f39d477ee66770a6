#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRunner.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

const std::string kSample = DAZ_SAMPLE_DATA_DIR;

class DatasetCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("daz_cli_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& bytes) {
        std::ofstream(dir_ / "DAZ.DAT", std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(DatasetCommands, InfoOnTheSample) {
    const auto run = RunCommand({"dataset", "info", "--data-dir", kSample});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Window Data"), std::string::npos);
    EXPECT_NE(run.out.find("Systems: "), std::string::npos);
    const auto json = RunCommand({"dataset", "info", "--data-dir", kSample, "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(json.out.front(), '{');
    EXPECT_NE(json.out.find("\"MemoGlassFull\":"), std::string::npos);
    EXPECT_NE(json.out.find("\"simulation_count\":"), std::string::npos);
}

TEST_F(DatasetCommands, InfoCountsLinesAndSystems) {
    Write(
        "<MemoSystem>\r\nS,1,,Casement\r\nA\r\nB\r\nC\r\nD\r\n</MemoSystem>\r\n"
        "<MemoVersion>\r\nf\r\nl\r\n0003\r\n01/01/2026\r\n77\r\n31/12/2099\r\nx\r\n</"
        "MemoVersion>\r\n");
    const auto run = RunCommand({"dataset", "info", "--data-dir", dir_.string(), "--json"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"build\":\"0003\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"MemoSystem\":5"), std::string::npos);
    EXPECT_NE(run.out.find("\"systems\":1"), std::string::npos);
    EXPECT_NE(run.out.find("\"simulation_count\":77"), std::string::npos);
}

TEST_F(DatasetCommands, MissingDatasetIsReportedNotCrashed) {
    const auto run = RunCommand({"dataset", "info", "--data-dir", dir_.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Unable to open/download DAZ.DAT"), std::string::npos);
}

TEST_F(DatasetCommands, SaveWritesTheNextBuild) {
    Write(
        "<Memo1>\r\nA+B,1.2,0.07\r\n</Memo1>\r\n"
        "<MemoVersion>\r\nf\r\nl\r\n0041\r\nd\r\n0\r\n31/12/2099\r\nx\r\n</MemoVersion>\r\n");
    const auto run = RunCommand({"dataset", "save", "--data-dir", dir_.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("build 0042"), std::string::npos);
    std::ifstream in(dir_ / "DAZ.DAT", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(bytes.find("A+B,1.2,0.07\r\n>>>> Thermal Data 12/12/2026 10:30 Build (0042)\r\n"),
              std::string::npos);
}

TEST_F(DatasetCommands, CheckExitsOneWithFindingsAndZeroWhenClean) {
    Write("<MemoGlassFull>\r\nbad,line\r\n</MemoGlassFull>\r\n");
    const auto bad = RunCommand({"dataset", "check", "--data-dir", dir_.string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("DAZ.DAT:2: Glass Data line 1: glass line has 2 fields"),
              std::string::npos)
        << bad.out;
    // The sample carries a section list written with spaces after its commas on purpose.
    const auto sample = RunCommand({"dataset", "check", "--data-dir", kSample});
    EXPECT_EQ(sample.status, 1);
    EXPECT_NE(sample.out.find("section \" HT102\""), std::string::npos) << sample.out;
}

// Without glass lines there is nothing to rate with unless a glass is given; the message says
// so rather than blaming an option that was not given.
TEST_F(DatasetCommands, RateWithoutGlassLinesSaysSo) {
    std::ifstream in(kSample + "/DAZ.DAT", std::ios::binary);
    std::string sample(std::istreambuf_iterator<char>(in), {});
    const size_t from = sample.find("<MemoGlassFull>\r\n") + 17;
    sample.erase(from, sample.find("</MemoGlassFull>") - from);
    Write(sample);
    const std::vector<std::string> product{"rate",     "--data-dir", dir_.string(), "--type",
                                           "Casement", "--system",   "Ventra 70"};
    const auto run = RunCommand(product);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("has no glass lines: give the glass with --glass LINE"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("--glass-row"), std::string::npos) << run.err;
    auto withGlass = product;
    withGlass.insert(withGlass.end(), {"--glass", "4/16/4 Clear,Sup,1.1,0.6"});
    EXPECT_EQ(RunCommand(withGlass).status, 0);
}

// One stray space after the glass tag: the save refuses and names the lines, the file stays,
// and the check reports the lost lines and a near-miss tag inside a section.
TEST_F(DatasetCommands, SaveRefusesToLoseLinesAndCheckReportsThem) {
    const std::string text =
        "<MemoGlassFull> \r\n4/16/4 Clear,Sup,2.8,0.76,\r\n4/20/4 Clear,Sup,2.7,0.76,\r\n"
        "</MemoGlassFull>\r\n<Memo1>\r\nA+B,1.2,0.07\r\n<memo2>\r\n</Memo1>\r\n"
        "<MemoVersion>\r\nf\r\nl\r\n0041\r\nd\r\n0\r\n31/12/2099\r\nx\r\n</MemoVersion>\r\n";
    Write(text);
    const auto save = RunCommand({"dataset", "save", "--data-dir", dir_.string()});
    EXPECT_EQ(save.status, 1);
    EXPECT_NE(save.err.find("not saved"), std::string::npos) << save.err;
    EXPECT_NE(save.err.find("DAZ.DAT:1: `<MemoGlassFull> ` is not a section tag (extra spaces)"),
              std::string::npos)
        << save.err;
    EXPECT_NE(save.err.find("DAZ.DAT:2-3: lines outside every section"), std::string::npos)
        << save.err;
    std::ifstream in(dir_ / "DAZ.DAT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    const auto check = RunCommand({"dataset", "check", "--data-dir", dir_.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(
        check.out.find("DAZ.DAT:2-3: lines outside every section: not loaded, so a save refuses"),
        std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("DAZ.DAT:7: Window Data line 2: `<memo2>` is not a section tag "
                             "(wrong case)"),
              std::string::npos)
        << check.out;
}

}  // namespace
}  // namespace daz
