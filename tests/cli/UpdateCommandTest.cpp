// `daz-cli update` against a local HTTP server: current, newer with --check, updated, and each
// failure with its exit status and DAZ.DAT unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../qt/LocalHttpServer.h"
#include "CliRunner.h"
#include "core/AtomicFile.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

// Runs the update command against one dataset copy in turn: current, no entry, not a dataset,
// index missing, newer with --check, then a real update.
TEST(UpdateCommand, ChecksUpdatesAndFailsWithTheReason) {
    testing::LocalHttpServer server;
    testing::TempFolder dir;
    const std::string sample = testing::ReadWholeFile(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT");
    std::string next = sample;
    // The search for 0042 starts at the <MemoVersion> tag, so an earlier 0042 elsewhere is left
    // alone; the replacement keeps the same 8 characters, changing only the build number.
    next.replace(next.find("\r\n0042\r\n", next.find("<MemoVersion>")), 8, "\r\n0043\r\n");
    dir.Write("DAZ.DAT", sample);
    // /data serves the build-43 dataset and /html a page that is not a dataset; both stay served
    // while each run swaps only the index.
    server.Serve("/data", {200, next, {}, 0, false});
    server.Serve("/html", {200, "<html>busy</html>", {}, 0, false});
    // Each call re-serves /index with new text before invoking the command, so every run sees only
    // its own listing.
    const auto run = [&](const std::string& index, bool checkOnly) {
        server.Serve("/index", {200, index, {}, 0, false});
        std::vector<std::string> args{"update", "--data-dir", dir.path().string(), "--index",
                                      server.Url("/index")};
        if (checkOnly)
            args.push_back("--check");
        return RunCommand(args);
    };
    // An index line is name, build and address separated by tabs and ended by CRLF; this one lists
    // build 43 at /data.
    const std::string newer = "DAZ.DAT\t43\t" + server.Url("/data") + "\r\n";

    // Build 42 equals the sample's own, so the command reports current with status 0 and never
    // fetches the address "x".
    auto r = run("DAZ.DAT\t42\tx\r\n", false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Dataset: Info: Verified Current\n");

    // An index with no DAZ.DAT entry cannot confirm anything and fails with status 1.
    r = run("DAZ.7Z\t1\tx\r\n", false);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Dataset: Info: Unable Verify Online\n");

    // A newer build whose address returns HTML is refused, and DAZ.DAT must still match the sample
    // byte for byte.
    r = run("DAZ.DAT\t43\t" + server.Url("/html") + "\r\n", false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Info: Download is not a dataset"), std::string::npos) << r.err;
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), sample);

    // An index address the server does not serve: the 404 and the address both appear in the
    // error.
    r = RunCommand(
        {"update", "--data-dir", dir.path().string(), "--index", server.Url("/nothing-here")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Dataset: Info: Error No Connection - (404) from " +
                         server.Url("/nothing-here") + "\n");

    // --check with a newer build exits with 4, apart from the failure status 1, and reports build
    // and address without touching the file.
    r = run(newer, true);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "Dataset: Newer build 43 at " + server.Url("/data") + "\n");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), sample);

    // Without --check the file becomes the downloaded bytes and no .bak copy is left.
    r = run(newer, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Dataset: Update Downloaded\n");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), next);
    EXPECT_FALSE(fs::exists(dir.path() / "DAZ.DAT.bak"));
}

// A save made while the dataset downloads (slowly) is kept: the update refuses to replace the
// file, keeps its download beside it and says so; no backup is left.
TEST(UpdateCommand, ASaveDuringTheDownloadIsNeverOverwritten) {
    testing::LocalHttpServer server;
    testing::TempFolder dir;
    const std::string sample = testing::ReadWholeFile(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT");
    std::string next = sample;
    next.replace(next.find("\r\n0042\r\n", next.find("<MemoVersion>")), 8, "\r\n0043\r\n");
    dir.Write("DAZ.DAT", sample);
    server.Serve("/index", {200, "DAZ.DAT\t43\t" + server.Url("/data") + "\r\n", {}, 0, false});
    // This response has 600 where the other tests have 0, which makes the download slow enough for
    // the save at 200 ms to land inside it.
    server.Serve("/data", {200, next, {}, 600, false});
    const std::string saved = sample + "saved while the update downloaded\r\n";
    // The thread plays another program saving through the same atomic write while the command is
    // still downloading.
    std::thread save([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        WriteFileAtomically(dir.path() / "DAZ.DAT", saved);
    });
    const auto r =
        RunCommand({"update", "--data-dir", dir.path().string(), "--index", server.Url("/index")});
    // Joined before checking, so the saved content is surely on disk when compared.
    save.join();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Dataset: Info: DAZ.DAT was changed by another program while the update downloaded "
              "(or is being saved just now), so it was not replaced; both are kept: the "
              "downloaded build 43 is DAZ.DAT.download-0043 beside it\n");
    // The save wins; the download sits beside it named with the build padded to four digits, 43
    // giving download-0043.
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), saved);
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT.download-0043"), next);
    EXPECT_FALSE(fs::exists(dir.path() / "DAZ.DAT.bak"));
}

// Entries the update cannot take say why in the command's message: an empty or relative address
// of a newer build, a malformed digest, a relative index address; a read-only dataset is refused
// with nothing left behind.
TEST(UpdateCommand, EntriesItCannotTakeSayWhy) {
    testing::LocalHttpServer server;
    testing::TempFolder dir;
    const std::string sample = testing::ReadWholeFile(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT");
    dir.Write("DAZ.DAT", sample);
    const auto run = [&](const std::string& index) {
        server.Serve("/index", {200, index, {}, 0, false});
        return RunCommand(
            {"update", "--data-dir", dir.path().string(), "--index", server.Url("/index")});
    };
    // Each case pairs an index text with the exact one-line error the command must print.
    const struct {
        std::string index;
        std::string err;
    } cases[] = {
        {"DAZ.DAT\t43\r\n",
         "Dataset: Info: The update index lists dataset build 43 but the address is empty\n"},
        {"DAZ.DAT\t43\tDAZ.DAT\r\n",
         "Dataset: Info: The update index lists dataset build 43 but \"DAZ.DAT\" is not a web "
         "address (it must start with http:// or https://)\n"},
        {"DAZ.7Z\t1\tx\r\nDAZ.DAT\t43\t" + server.Url("/d") + "\tabc\r\n",
         "Dataset: Info: Update index line 2: the SHA-256 field is not 64 hex digits (3 "
         "characters), so its entry is refused\n"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.index);
        EXPECT_EQ(r.status, 1) << c.index;
        EXPECT_EQ(r.err, c.err) << c.index;
    }
    // An index given as a plain file name is refused as not a web address before any connection.
    auto r = RunCommand({"update", "--data-dir", dir.path().string(), "--index", "updates.txt"});
    EXPECT_EQ(r.err,
              "Dataset: Info: No Connection - the update index: \"updates.txt\" is not a web "
              "address (it must start with http:// or https://)\n");

    std::string next = sample;
    next.replace(next.find("\r\n0042\r\n", next.find("<MemoVersion>")), 8, "\r\n0043\r\n");
    server.Serve("/data", {200, next, {}, 0, false});
    // Only read bits remain, so the update must refuse the read-only file and leave nothing
    // behind: no download, temporary file or backup.
    fs::permissions(dir.path() / "DAZ.DAT", fs::perms::owner_read | fs::perms::group_read);
    r = run("DAZ.DAT\t43\t" + server.Url("/data") + "\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is read-only"), std::string::npos) << r.err;
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), sample);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    // The folder must hold DAZ.DAT alone.
    EXPECT_EQ(left, std::vector<std::string>{"DAZ.DAT"});
}

}  // namespace
}  // namespace daz
