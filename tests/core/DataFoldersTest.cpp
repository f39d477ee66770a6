/*
 * Checks how DecideDataFolders turns a DataFolderFacts record into the user, program and rules
 * folders, and how DescribeDataFolders and UserFile build on that result. A table covers each way
 * of starting the program: a --data-dir choice, a writable or read-only program folder, a marker
 * asking for the per-user folder, and a platform with no per-user folder. Only the per-user
 * outcome splits data across two folders, so only it reports a reason and gives two rules folders.
 * PlatformFiles' writable-folder probe, whose answer feeds programWritable, is tested against real
 * folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DataFolders.h"
#include "core/PlatformFiles.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using Kind = DataFolders::Kind;

// The decision for each way the program can be started.
TEST(DataFolders, DecisionTable) {
    // These paths exist only inside the facts record; the table test creates nothing on disk.
    const fs::path program = "/opt/daz";
    const fs::path perUser = "/home/u/.local/share/DAZ";
    // The first four fields after the name are inputs copied into DataFolderFacts; kind, user and
    // rules are the expected outcome.
    struct Case {
        const char* name;
        std::optional<fs::path> chosen;
        bool writable;
        bool asked;
        fs::path perUserFolder;
        Kind kind;
        fs::path user;
        std::vector<fs::path> rules;
    };
    // Where the per-user folder is chosen, the program folder's rules come before the per-user
    // rules, so both are searched; every other outcome has one rules folder.
    const std::vector<Case> cases = {
        {"writable program folder: portable, as always",
         std::nullopt,
         true,
         false,
         perUser,
         Kind::Portable,
         program,
         {program / "rules"}},
        {"read-only program folder: the per-user folder",
         std::nullopt,
         false,
         false,
         perUser,
         Kind::PerUser,
         perUser,
         {program / "rules", perUser / "rules"}},
        {"the marker file asks for the per-user folder",
         std::nullopt,
         true,
         true,
         perUser,
         Kind::PerUser,
         perUser,
         {program / "rules", perUser / "rules"}},
        {"--data-dir is everything, even over a read-only program folder",
         fs::path("/data"),
         false,
         true,
         perUser,
         Kind::Chosen,
         "/data",
         {fs::path("/data") / "rules"}},
        {"no per-user folder on this platform: the program folder",
         std::nullopt,
         false,
         false,
         fs::path(),
         Kind::Portable,
         program,
         {program / "rules"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolderFacts facts;
        facts.chosen = c.chosen;
        facts.programFolder = program;
        facts.perUserFolder = c.perUserFolder;
        facts.programWritable = c.writable;
        facts.perUserAsked = c.asked;
        const DataFolders f = DecideDataFolders(facts);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.user, c.user);
        // With --data-dir the chosen folder also serves as the program folder, e.g. "/data" for
        // the fourth case, otherwise it stays "/opt/daz".
        EXPECT_EQ(f.program, c.chosen ? *c.chosen : program);
        EXPECT_EQ(f.rules, c.rules);
        // OneFolder is true and the reason is empty for exactly the portable and chosen outcomes.
        EXPECT_EQ(f.OneFolder(), c.kind != Kind::PerUser);
        EXPECT_EQ(f.why.empty(), c.kind != Kind::PerUser);
        EXPECT_FALSE(DescribeDataFolders(f).empty());
    }
}

// Nothing chosen or asked, with a read-only program folder, gives the per-user outcome, whose
// description must name both folders and the reason.
TEST(DataFolders, PerUserDescriptionNamesBothFoldersAndWhy) {
    DataFolderFacts facts;
    facts.programFolder = "/opt/daz";
    facts.perUserFolder = "/home/u/.local/share/DAZ";
    facts.programWritable = false;
    const auto lines = DescribeDataFolders(DecideDataFolders(facts));
    std::string all;
    // The lines are joined so each expected text can be found whatever line it lands on.
    for (const auto& line : lines)
        all += line + "\n";
    EXPECT_NE(all.find("/home/u/.local/share/DAZ"), std::string::npos) << all;
    EXPECT_NE(all.find("/opt/daz"), std::string::npos) << all;
    EXPECT_NE(all.find("cannot write the program folder"), std::string::npos) << all;
}

// A file the program folder kept from before (a logo) is still found until the user has one.
TEST(DataFolders, UserFileFallsBackToTheProgramFoldersCopy) {
    // UserFile tries the user folder's copy, then the program folder's, and with neither gives the
    // user path where a new file would be written.
    testing::TempFolder dir;
    DataFolderFacts facts;
    facts.programFolder = dir.path() / "program";
    facts.perUserFolder = dir.path() / "user";
    facts.programWritable = false;
    const DataFolders f = DecideDataFolders(facts);
    EXPECT_EQ(UserFile(f, "logo.png"), f.user / "logo.png");  // neither: where it will go
    dir.Write("program/logo.png", "old");
    EXPECT_EQ(UserFile(f, "logo.png"), f.program / "logo.png");
    dir.Write("user/logo.png", "new");
    EXPECT_EQ(UserFile(f, "logo.png"), f.user / "logo.png");
}

// A missing path and a regular file both count as not writable, not only a folder without
// permission.
TEST(PlatformFiles, WritableFolder) {
    testing::TempFolder dir;
    EXPECT_TRUE(platform::IsWritableFolder(dir.path()));
    EXPECT_FALSE(platform::IsWritableFolder(dir.path() / "missing"));
    dir.Write("file", "x");
    EXPECT_FALSE(platform::IsWritableFolder(dir.path() / "file"));
#if !defined(_WIN32)
    // Without any write permission bit the folder is read-only for everyone, root included.
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(platform::IsWritableFolder(locked));
    // Putting back the owner's write bit alone makes the folder writable again.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(platform::IsWritableFolder(locked));
#endif
}

}  // namespace
}  // namespace daz
