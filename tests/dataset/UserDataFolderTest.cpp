/*
 * Tests PrepareUserFolder, which sets up a per-user data folder from the program folder. The
 * fixture places both folders inside a temporary folder and marks the program folder not writable,
 * and DecideDataFolders turns these facts into the DataFolders used. The tests cover the first
 * copy of DAZ.DAT and the rules folder, and which copy wins by build number. They also check that
 * a replaced user copy is kept, that user glass and sections files are copied only once, that a
 * single-folder install is left alone, and that a user folder which cannot be made is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dataset/DatasetFile.h"
#include "dataset/UserDataFolder.h"
#include "dataset/UserFiles.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// A dataset file whose version block carries `build`.
std::string DatasetOfBuild(const std::string& build, const std::string& tag = "") {
    // build becomes the third line of the version block. tag marks the glass line so a test can
    // tell which copy ended up in the user folder.
    return "<MemoGlassFull>\r\n4-16-4 " + tag +
           "\r\n</MemoGlassFull>\r\n<MemoVersion>\r\n"
           "Sample\r\nSample 2024.1\r\n" +
           build + "\r\n01/01/2024\r\n</MemoVersion>\r\n";
}

class UserDataFolderTest : public ::testing::Test {
  protected:
    // A program folder that cannot be written is what makes separate program and user folders
    // here. The tests reach the user one through folders.user.
    UserDataFolderTest() {
        DataFolderFacts facts;
        facts.programFolder = dir.path() / "program";
        facts.perUserFolder = dir.path() / "user";
        facts.programWritable = false;
        folders = DecideDataFolders(facts);
    }
    void Program(const std::string& bytes) const { dir.Write("program/DAZ.DAT", bytes); }
    void User(const std::string& bytes) const { dir.Write("user/DAZ.DAT", bytes); }
    std::string UserDataset() const { return dir.Read("user/DAZ.DAT"); }

    testing::TempFolder dir;
    DataFolders folders;
};

TEST_F(UserDataFolderTest, FirstUseCopiesTheProgramsDatasetAndMakesTheRulesFolder) {
    Program(DatasetOfBuild("1200", "shipped"));
    const UserFolderReport report = PrepareUserFolder(folders);
    EXPECT_TRUE(report.copied);
    EXPECT_TRUE(report.problem.empty()) << report.problem;
    EXPECT_EQ(UserDataset(), DatasetOfBuild("1200", "shipped"));
    EXPECT_TRUE(fs::is_directory(folders.user / "rules"));
    EXPECT_EQ(DatasetFileBuild(folders.user / "DAZ.DAT"), 1200);
    // The copy loads from the user folder like any dataset.
    EXPECT_TRUE(LoadDataset(folders.user).dataset.has_value());
}

// The program's copy is preferred while it is the newer build; the user's older one is kept.
TEST_F(UserDataFolderTest, WhichCopyWins) {
    struct Case {
        const char* name;
        std::string program;
        std::string user;
        bool copied;
    };
    // The program's copy is taken only when both builds read as numbers and the program's is
    // higher. 1300 over 1200 copies; 1200 against 1200, 1200 against 1300, "draft" and "new" leave
    // the user's copy.
    const Case cases[] = {
        {"the program's newer build replaces the user's", "1300", "1200", true},
        {"the same build: the user's stays (it may have been saved)", "1200", "1200", false},
        {"the user's newer build (an update) stays", "1200", "1300", false},
        {"a user copy without a readable build is never replaced", "1300", "draft", false},
        {"a program copy without a readable build replaces nothing", "new", "1200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user folder is cleared each case so an earlier case's copy or .old file cannot carry
        // over.
        fs::remove_all(dir.path() / "user");
        Program(DatasetOfBuild(c.program, "program"));
        User(DatasetOfBuild(c.user, "user"));
        const UserFolderReport report = PrepareUserFolder(folders);
        EXPECT_EQ(report.copied, c.copied);
        EXPECT_TRUE(report.problem.empty()) << report.problem;
        EXPECT_EQ(UserDataset(),
                  DatasetOfBuild(c.copied ? c.program : c.user, c.copied ? "program" : "user"));
        if (c.copied) {
            // A replaced copy is kept under the user's build number, for example DAZ.DAT.1200.old.
            EXPECT_EQ(report.keptAs, folders.user / ("DAZ.DAT." + c.user + ".old"));
            EXPECT_EQ(dir.Read("user/DAZ.DAT." + c.user + ".old"), DatasetOfBuild(c.user, "user"));
        }
    }
}

TEST_F(UserDataFolderTest, UserGlassAndSectionsOfTheProgramFolderStartTheUsersOwnOnce) {
    dir.Write("program/UserGlass1.DAT", "shared glass\r\n");
    dir.Write("program/UserSections.TXT", "ABC\r\n");
    PrepareUserFolder(folders);
    EXPECT_EQ(dir.Read("user/UserGlass1.DAT"), "shared glass\r\n");
    EXPECT_EQ(dir.Read("user/UserSections.TXT"), "ABC\r\n");
    // A user file that already exists is not overwritten by the second call.
    dir.Write("user/UserGlass1.DAT", "my glass\r\n");
    PrepareUserFolder(folders);
    EXPECT_EQ(dir.Read("user/UserGlass1.DAT"), "my glass\r\n");
}

// A portable install (one folder) is left exactly as it is.
TEST_F(UserDataFolderTest, OneFolderIsLeftAlone) {
    Program(DatasetOfBuild("1300"));
    // With a single folder no rules folder and no user folder are made.
    const UserFolderReport report = PrepareUserFolder(SingleDataFolder(dir.path() / "program"));
    EXPECT_FALSE(report.copied);
    EXPECT_FALSE(fs::exists(dir.path() / "program" / "rules"));
    EXPECT_FALSE(fs::exists(dir.path() / "user"));
}

TEST_F(UserDataFolderTest, AUserFolderThatCannotBeMadeIsReported) {
    // A plain file named "user" stands where the folder must be created.
    dir.Write("user", "a file where the folder should be");
    Program(DatasetOfBuild("1300"));
    const UserFolderReport report = PrepareUserFolder(folders);
    EXPECT_FALSE(report.copied);
    EXPECT_NE(report.problem.find("cannot create the user data folder"), std::string::npos)
        << report.problem;
}

}  // namespace
}  // namespace daz
