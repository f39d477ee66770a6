#include "online/Installer.h"

#include <gtest/gtest.h>

#include "online/ArchiveCheck.h"
#include "online/Fakes.h"
#include "online/NumberedNames.h"
#include "support/TempFolder.h"

namespace daz::online {
namespace {

ArchiveEntry Entry(std::string path, std::string linkTarget = {}, std::uint64_t size = 0) {
    ArchiveEntry e;
    e.path = std::move(path);
    e.link = !linkTarget.empty();
    e.linkTarget = std::move(linkTarget);
    e.size = size;
    return e;
}

TEST(ArchiveCheck, EntriesLeavingTheFolderAreRefused) {
    struct Case {
        ArchiveEntry entry;
        bool refused;
    } cases[] = {
        {Entry("DAZ.exe"), false},
        {Entry("docs/help.pdf"), false},
        {Entry("docs/../DAZ.exe"), false},
        {Entry("../DAZ.exe"), true},
        {Entry("docs/../../x"), true},
        {Entry("..\\x"), true},
        {Entry("/etc/passwd"), true},
        {Entry("\\Windows\\x.dll"), true},
        {Entry("C:x.dll"), true},
        {Entry(""), true},
        {Entry("docs/link", "../DAZ.exe"), false},
        {Entry("docs/link", "../../x"), true},
        {Entry("link", "/etc"), true},
        {Entry("big", {}, kMostPackageBytes + 1), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefuseArchive({c.entry}).has_value(), c.refused) << c.entry.path;
    ArchiveEntry unlisted = Entry("docs/link");  // a link the listing gives no target for
    unlisted.link = true;
    EXPECT_TRUE(RefuseArchive({unlisted}));
    // The size limit holds for the sum of the entries.
    const ArchiveEntry half = Entry("a", {}, kMostPackageBytes / 2 + 1);
    EXPECT_TRUE(RefuseArchive({half, half}));
}

TEST(ArchiveCheck, SevenZipListing) {
    const auto entries = ParseSevenZipListing(
        "7-Zip 23.01\r\n\r\nListing archive: p.7z\r\n\r\n--\r\nPath = p.7z\r\nType = 7z\r\n\r\n"
        "----------\r\nPath = docs\r\nFolder = +\r\nSize = 0\r\n\r\n"
        "Path = docs/DAZ.exe\r\nFolder = -\r\nSize = 1234\r\nAttributes = A_ -rwxr-xr-x\r\n\r\n"
        "Path = up\r\nSize = 5\r\nAttributes = A_ lrwxrwxrwx\r\n\r\n"
        "Path = t\r\nSymbolic Link = /etc\r\n");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].path, "docs/DAZ.exe");
    EXPECT_EQ(entries[1].size, 1234u);
    EXPECT_FALSE(entries[1].link);
    EXPECT_TRUE(entries[2].link);
    EXPECT_EQ(entries[3].linkTarget, "/etc");
    EXPECT_TRUE(RefuseArchive(entries));
}

// A tar listing gives empty link fields for every entry and the Unix mode in "Mode": an empty
// field is no link, a real link is known by its mode and its target, and a refusal names both.
TEST(ArchiveCheck, TarListings) {
    const std::string block =
        "Folder = -\nSize = 3\nMode = -rw-r--r--\nUser = root\n"
        "Symbolic Link = \nHard Link = \nCharacteristics = 0 GNU ASCII\n\n";
    const std::string listing =
        "----------\nPath = .\nFolder = +\nSize = 0\nMode = drwxr-xr-x\n"
        "Symbolic Link = \nHard Link = \n\n"
        "Path = ./DAZ\n" +
        block + "Path = ./Glass/Readme.txt\n" + block +
        "Path = ./help\nFolder = -\nSize = 5\nMode = lrwxrwxrwx\n"
        "Symbolic Link = Glass/Readme.txt\nHard Link = \n\n";
    auto entries = ParseSevenZipListing(listing);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[1].link);
    EXPECT_FALSE(entries[2].link);
    EXPECT_TRUE(entries[3].link);
    EXPECT_EQ(entries[3].linkTarget, "Glass/Readme.txt");
    EXPECT_EQ(RefuseArchive(entries), std::nullopt);

    entries = ParseSevenZipListing(listing +
                                   "Path = ./out\nMode = lrwxrwxrwx\n"
                                   "Symbolic Link = ../../etc/passwd\n\n");
    EXPECT_EQ(
        RefuseArchive(entries),
        "Info: Package refused - the link \"./out\" points outside (to \"../../etc/passwd\")");
    entries = ParseSevenZipListing(listing + "Path = ./odd\nMode = lrwxrwxrwx\nSymbolic Link = \n");
    EXPECT_EQ(RefuseArchive(entries), "Info: Package refused - the link \"./odd\" names no target");
}

TEST(NumberedNames, NextAndNewest) {
    std::set<std::filesystem::path> present;
    const auto exists = [&](const std::filesystem::path& p) { return present.count(p) > 0; };
    const std::filesystem::path exe = "/p/DAZ.exe";
    EXPECT_EQ(NumberedName(exe, 0, exists), "");
    EXPECT_EQ(NumberedName(exe, 1, exists), "/p/DAZ(1).exe");
    present = {"/p/DAZ(1).exe", "/p/DAZ(2).exe"};
    EXPECT_EQ(NumberedName(exe, 1, exists), "/p/DAZ(3).exe");
    EXPECT_EQ(NumberedName(exe, 0, exists), "/p/DAZ(2).exe");
    EXPECT_EQ(NumberedName("/p/DAZ(2).exe", 2, exists), "/p/DAZ(4).exe");
    EXPECT_EQ(PlainName("/p/DAZ(12).exe"), "/p/DAZ.exe");
    EXPECT_EQ(PlainName("/p/daz"), "/p/daz");
}

TEST(NumberedNames, TidyUp) {
    daz::testing::TempFolder folder;
    for (const char* name : {"DAZ.exe", "DAZ(1).exe", "DAZ(2).exe", "DAZ-cli.exe", "DAZ(x).exe"})
        folder.Write(name, name);
    TidyUpNumberedCopies(folder.path() / "DAZ(2).exe");
    EXPECT_EQ(folder.Read("DAZ.exe"), "DAZ(2).exe");  // the copy took over the plain name
    TidyUpNumberedCopies(folder.path() / "DAZ.exe");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DAZ(1).exe"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DAZ(2).exe"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "DAZ-cli.exe"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "DAZ(x).exe"));
}

// Plays the console extractor: "l" prints `listing`, "x" copies `content` into the -o folder,
// asking the watch after each file as the real runner asks it while the program runs.
class FakeExtractor : public CommandRunner {
  public:
    std::string listing;
    std::filesystem::path content;
    std::vector<std::vector<std::string>> calls;
    int filesWritten = 0;

    CommandResult Run(const std::filesystem::path&, const std::vector<std::string>& args,
                      std::chrono::milliseconds, const RunWatch& watch) override {
        calls.push_back(args);
        if (args.at(0) == "l")
            return {true, 0, listing, false};
        const std::filesystem::path out = args.at(2).substr(2);
        // Entry by entry: copying a folder into an existing one is not portable.
        for (const auto& e : std::filesystem::recursive_directory_iterator(content)) {
            const auto to = out / e.path().lexically_relative(content);
            if (e.is_symlink())
                std::filesystem::copy_symlink(e.path(), to);
            else if (e.is_directory())
                std::filesystem::create_directories(to);
            else
                std::filesystem::copy_file(e.path(), to);
            ++filesWritten;
            if (watch.keepGoing && !watch.keepGoing())
                return {true, -1, "", true};
        }
        return {true, 0, "Everything is Ok", false};
    }
};

class InstallerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("program/DAZ.exe", "old exe");
        folder_.Write("program/help.pdf", "old help");
        folder_.Write("program/Update/DAZ.7Z", "archive");
        folder_.Write("content/DAZ.exe", "new exe");
        folder_.Write("content/docs/help.pdf", "new help");
        runner_.content = folder_.path() / "content";
        runner_.listing = "----------\nPath = DAZ.exe\nSize = 7\n\nPath = docs/help.pdf\n";
    }
    InstallResult Install() {
        return InstallPackage(program() / "Update" / "DAZ.7Z", program() / "Update" / "7ZR.EXE",
                              program(), runner_, files_);
    }
    std::filesystem::path program() const { return folder_.path() / "program"; }

    daz::testing::TempFolder folder_;
    FakeExtractor runner_;
    testing::LockedFiles files_;
};

TEST_F(InstallerTest, InstallsAndRemovesTheDownloadFolder) {
    const auto result = Install();
    EXPECT_TRUE(result.ok) << result.status;
    EXPECT_EQ(result.status, "Update Downloaded");
    EXPECT_EQ(folder_.Read("program/DAZ.exe"), "new exe");
    EXPECT_EQ(folder_.Read("program/docs/help.pdf"), "new help");
    EXPECT_FALSE(std::filesystem::exists(program() / "Update"));
    ASSERT_EQ(runner_.calls.size(), 2u);
    EXPECT_EQ(runner_.calls[1],
              (std::vector<std::string>{"x", (program() / "Update" / "DAZ.7Z").string(),
                                        "-o" + (program() / "Update" / "Extract").string(), "-y"}));
}

TEST_F(InstallerTest, BusyExecutableLandsUnderTheNextNumber) {
    folder_.Write("program/DAZ(1).exe", "1");
    folder_.Write("program/DAZ(2).exe", "2");
    files_.locked = {"DAZ.exe"};
    const auto result = Install();
    EXPECT_TRUE(result.ok) << result.status;
    EXPECT_EQ(folder_.Read("program/DAZ.exe"), "old exe");
    EXPECT_EQ(folder_.Read("program/DAZ(3).exe"), "new exe");
}

TEST_F(InstallerTest, FileThatCannotBeWrittenKeepsItsSourceAndIsNamed) {
    files_.lockedFolders = {"docs"};
    const auto result = Install();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.status.starts_with("Info: Could not install help.pdf")) << result.status;
    EXPECT_EQ(folder_.Read("program/Update/Extract/docs/help.pdf"), "new help");
    EXPECT_EQ(folder_.Read("program/DAZ.exe"), "new exe");
}

TEST_F(InstallerTest, EscapingArchiveInstallsNothing) {
    runner_.listing += "\nPath = ../../evil.exe\n";
    auto result = Install();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status,
              "Info: Package refused - the entry \"../../evil.exe\" leaves its folder");
    EXPECT_EQ(runner_.calls.size(), 1u);  // never extracted
    EXPECT_EQ(folder_.Read("program/DAZ.exe"), "old exe");
}

TEST_F(InstallerTest, LinkPointingOutsideFoundAfterExtraction) {
    std::error_code ec;
    std::filesystem::create_symlink("/etc", folder_.path() / "content" / "docs" / "out", ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    const auto result = Install();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status,
              "Info: Package refused - the link \"docs/out\" points outside (to \"/etc\")");
    EXPECT_EQ(folder_.Read("program/DAZ.exe"), "old exe");
    EXPECT_EQ(folder_.Read("program/help.pdf"), "old help");
}

// The budget holds for what the extractor writes, whatever the listing says: the extraction is
// stopped once past it and the staging folder removed, nothing installed.
TEST_F(InstallerTest, AnExtractionPastItsBudgetIsStoppedAndRemoved) {
    folder_.Write("content/big.bin", std::string(3000, 'z'));
    folder_.Write("content/more/a", "a");
    folder_.Write("content/more/b", "b");
    const struct {
        ExtractBudget budget;
        std::string status;
        int mostWritten;  // of the seven entries
    } cases[] = {
        {{2 * 1024, 1000},
         "Info: Package refused - it unpacks to more than 2048 bytes, so the extraction was "
         "stopped",
         7},
        {{1 << 20, 3},
         "Info: Package refused - it unpacks to more than 3 files, so the extraction was "
         "stopped",
         4},
    };
    for (const auto& c : cases) {
        folder_.Write("program/Update/DAZ.7Z", "archive");
        runner_.filesWritten = 0;
        const auto result =
            InstallPackage(program() / "Update" / "DAZ.7Z", program() / "Update" / "7ZR.EXE",
                           program(), runner_, files_, c.budget);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, c.status);
        EXPECT_LE(runner_.filesWritten, c.mostWritten) << "stopped on the way";
        EXPECT_FALSE(std::filesystem::exists(program() / "Update"));
        EXPECT_EQ(folder_.Read("program/DAZ.exe"), "old exe");
        EXPECT_FALSE(std::filesystem::exists(program() / "big.bin"));
    }
}

}  // namespace
}  // namespace daz::online
