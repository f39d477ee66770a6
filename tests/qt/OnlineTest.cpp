// The online services over the real adapters: fetches against a local HTTP server (redirects,
// errors, a slow and a cut-short reply), a dataset update end to end, and a program update whose
// package the real 7-Zip extracts, each failure reported with nothing lost.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../online/Fakes.h"
#include "LocalHttpServer.h"
#include "core/Clock.h"
#include "core/Sha256.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetFile.h"
#include "online/DatasetUpdate.h"
#include "online/Fetch.h"
#include "online/Installer.h"
#include "online/UpdateService.h"
#include "qt/QtOnline.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using online::FetchText;
using testing::LocalHttpServer;
using testing::Route;

// A download kind for tests: the index's cap with another time limit.
online::DownloadKind Kind(std::chrono::milliseconds limit) {
    // Starts from the index kind so its size cap, and the "update index" wording the expected
    // texts rely on, stay as they are; only the whole-download time limit is replaced.
    online::DownloadKind kind = online::kIndexDownload;
    kind.limit = limit;
    return kind;
}

std::string Sample() {
    // Reads the sample dataset byte for byte from the folder named by DAZ_SAMPLE_DATA_DIR, afresh
    // on each call, so a test can change its copy freely.
    return testing::ReadWholeFile(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT");
}

// The sample with another build in its version block.
std::string SampleOfBuild(const std::string& build) {
    std::string text = Sample();
    // The search starts at "<MemoVersion>" so only the version block's build line is taken. The
    // CRLF on both sides means only a whole line "0042" matches. If nothing matches, `at` is npos
    // and the replace throws std::out_of_range.
    const size_t at = text.find("\r\n0042\r\n", text.find("<MemoVersion>"));
    // 8 is the length of "\r\n0042\r\n". A four-character build such as "0043" keeps the text's
    // length, and the new line keeps its CRLF ends.
    return text.replace(at, 8, "\r\n" + build + "\r\n");
}

// One fetcher is used for every request in turn, so one test covers a plain answer, a chain of two
// redirects, error statuses, a late reply, a reply cut short and a port with no listener.
TEST(QtHttpFetcher, AnswersRedirectsErrorsAndLimits) {
    LocalHttpServer server;
    // Fields in Route order: status, body, location, delayMs, cutShort; endless and dripMs keep
    // their defaults.
    server.Serve("/index", {200, "DAZ.DAT\t43\thttp://x/", {}, 0, false});
    // /moved answers 302 to /see-other, which answers 303 to /index. The fetch must follow both
    // hops of different kinds to reach the body.
    server.Serve("/moved", {302, "", server.Url("/see-other"), 0, false});
    server.Serve("/see-other", {303, "", server.Url("/index"), 0, false});
    server.Serve("/broken", {500, "oops", {}, 0, false});
    // The 3000 ms delay is ten times the 300 ms limit given at the fetch below, so only the limit
    // can end that fetch in time.
    server.Serve("/slow", {200, "late", {}, 3000, false});
    // With cutShort the server announces 2000 bytes, sends these 1000 and closes.
    server.Serve("/cut", {200, std::string(1000, 'x'), {}, 0, true});
    QtHttpFetcher http;

    EXPECT_EQ(FetchText(http, server.Url("/index")).text, "DAZ.DAT\t43\thttp://x/");
    const auto redirected = FetchText(http, server.Url("/moved"));
    EXPECT_TRUE(redirected.ok);
    EXPECT_EQ(redirected.text, "DAZ.DAT\t43\thttp://x/");
    // /missing has no route, and the expected text requires a 404 from the server. Failures come
    // back as text: the status in parentheses, then the address asked for.
    EXPECT_EQ(FetchText(http, server.Url("/missing")).text,
              "Info: Error No Connection - (404) from " + server.Url("/missing"));
    EXPECT_EQ(FetchText(http, server.Url("/broken")).text,
              "Info: Error No Connection - (500) from " + server.Url("/broken"));

    // The clock starts just before the slow fetch. The 2500 ms bound below lies under the server's
    // 3000 ms delay, so passing shows the 300 ms limit ended the fetch.
    const auto start = std::chrono::steady_clock::now();
    const auto slow = FetchText(http, server.Url("/slow"), Kind(300ms));
    EXPECT_FALSE(slow.ok);
    // rfind(prefix, 0) == 0 tests only that the text starts with the prefix; the reason after ": "
    // is not fixed, and the stream shows the whole text on failure.
    EXPECT_EQ(slow.text.rfind("Info: No Connection - " + server.Url("/slow") + ": ", 0), 0u)
        << slow.text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);  // not the server's 3 s

    // The 2000 ms limit bounds this fetch whether or not the early close is seen at once.
    const auto cut = FetchText(http, server.Url("/cut"), Kind(2000ms));
    EXPECT_FALSE(cut.ok) << "a body cut short is no answer";
    EXPECT_EQ(cut.text.rfind("Info: No Connection", 0), 0u) << cut.text;

    // Port 1 on loopback is expected to have no listener, so the connection fails at once; the
    // text names the address, then a reason.
    const auto refused = FetchText(http, "http://127.0.0.1:1/index", Kind(2000ms));
    EXPECT_EQ(refused.text.rfind("Info: No Connection - http://127.0.0.1:1/index: ", 0), 0u)
        << refused.text;
}

// Every download stops at its size cap, whether the length is announced or the body simply
// goes on, and at its whole time limit even while bytes keep coming; the text says which.
TEST(QtHttpFetcher, StopsAtTheSizeCapAndTheTimeLimitAndSaysWhich) {
    LocalHttpServer server;
    // 3 MiB with its length announced, three times the index's 1 MB cap; the expected text matches
    // the endless case word for word.
    server.Serve("/announced", {200, std::string(3 * 1024 * 1024, 'x'), {}, 0, false});
    // With endless and no drip pause the server sends 64 KiB chunks back to back with no length.
    // Only the size cap can end this fetch.
    server.Serve("/endless", {200, std::string(64 * 1024, 'z'), {}, 0, false, true, 0});
    // One byte every 50 ms never comes near the cap, so only the time limit can stop it. The
    // expected text shows a 700 ms limit as "1 s".
    server.Serve("/drip", {200, "z", {}, 0, false, true, 50});
    // A relative Location, "index", resolved against /relative, gives /index on the same server.
    server.Serve("/relative", {302, "", "index", 0, false});
    server.Serve("/index", {200, "listed", {}, 0, false});
    // A redirect to a file: address must be refused rather than followed, and the text names the
    // address that redirected.
    server.Serve("/to-file", {302, "", "file:///etc/passwd", 0, false});
    QtHttpFetcher http;

    const std::string tooLarge =
        ": more than 1 MB, the size limit for the update index, so it "
        "was stopped";
    EXPECT_EQ(FetchText(http, server.Url("/announced")).text,
              "Info: No Connection - " + server.Url("/announced") + tooLarge);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchText(http, server.Url("/endless")).text,
              "Info: No Connection - " + server.Url("/endless") + tooLarge);
    EXPECT_EQ(FetchText(http, server.Url("/drip"), Kind(700ms)).text,
              "Info: No Connection - " + server.Url("/drip") +
                  ": not complete within 1 s, the time limit, so it was stopped");
    // One bound covers both the endless and the drip fetch; passing shows neither ran on past its
    // cap or limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    EXPECT_EQ(FetchText(http, server.Url("/relative")).text, "listed");
    EXPECT_EQ(FetchText(http, server.Url("/to-file")).text,
              "Info: No Connection - the update index (redirected from " + server.Url("/to-file") +
                  "): \"file:///etc/passwd\" is not a web address (only http:// and https:// "
                  "are fetched)");
}

// The background fetch streams the body into the file it is given, never holding it whole, and
// stops at its cap with the partial file removed.
TEST(QtBackgroundFetcher, StreamsIntoAFileWithinItsCap) {
    LocalHttpServer server;
    // 300 KiB stays under the 1 MiB cap passed to Start, so this download must be answered in
    // full.
    const std::string body(300 * 1024, 'p');
    server.Serve("/package", {200, body, {}, 0, false});
    server.Serve("/endless", {200, std::string(64 * 1024, 'z'), {}, 0, false, true, 0});
    testing::TempFolder dir;
    QtBackgroundFetcher fetcher;
    // Spins the Qt event loop in 50 ms slices, since the background fetch ends only as its events
    // are handled. After 10 s it records a failure and returns an empty reply, so the checks below
    // fail rather than hang.
    const auto waitForReply = [&] {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (auto reply = fetcher.TakeReply())
                return *reply;
        }
        ADD_FAILURE() << "no reply";
        return online::HttpReply{};
    };
    const fs::path file = dir.path() / "DAZ.7Z.part";
    // Start takes the address, the time limit, the byte cap and the file to write into.
    fetcher.Start(server.Url("/package"), 5s, 1024 * 1024, file);
    auto reply = waitForReply();
    EXPECT_EQ(reply.outcome, online::HttpReply::Outcome::Answered);
    EXPECT_EQ(reply.bodyFile, file);
    // The body is empty because the bytes went to the file only.
    EXPECT_TRUE(reply.body.empty());
    EXPECT_EQ(testing::ReadWholeFile(file), body);

    // The same file name is used again; the endless reply passes the 1 MiB cap, so the outcome is
    // TooLarge and the partial file must be gone.
    fetcher.Start(server.Url("/endless"), 5s, 1024 * 1024, file);
    reply = waitForReply();
    EXPECT_EQ(reply.outcome, online::HttpReply::Outcome::TooLarge);
    EXPECT_FALSE(fs::exists(file));
}

// One start-up's update steps against the local server, with the program folder in a temporary
// folder.
class UpdateServiceTest : public ::testing::Test {
  protected:
    // Each test starts with the sample, at build 0042, as the dataset in the temporary program
    // folder.
    void SetUp() override { dir.Write("DAZ.DAT", Sample()); }

    // Builds the service on the real adapters and this fixture's settings and clock. With no
    // extractor given the path stays empty; the package tests pass the installed 7-Zip.
    online::UpdateService Service(const fs::path& extractor = {}) {
        online::UpdateSetup setup;
        setup.programFolder = dir.path();
        setup.executable = dir.path() / "DAZ";
        setup.extractor = extractor;
        setup.indexAddress = server.Url("/index");
        return online::UpdateService({http, download, report, runner, files}, settings, clock,
                                     setup);
    }

    // The load as the window runs it, with the service's hook before the split.
    LoadResult Load(online::UpdateService& service) {
        LoadHooks hooks;
        // The service's hook sees the raw bytes before they are split into lines, so a downloaded
        // dataset can take their place within this same load.
        hooks.beforeSplit = [&](std::string& bytes, const LineList& early) {
            service.BeforeSplit(bytes, early, false);
        };
        LoadResult loaded = LoadDataset(dir.path(), hooks);
        // The service is told whether the load produced a dataset, after the load and its hook
        // have run.
        service.AfterLoad(loaded.dataset.has_value());
        return loaded;
    }

    // The server is declared first, so it is built first and destroyed last, after every fetcher
    // that talks to it. The settings follow the store they are built on.
    LocalHttpServer server;
    testing::TempFolder dir;
    MemorySettingsStore store;
    Settings settings{store};
    // The fixed clock makes the check's day known in advance; the date-stamp expectations below
    // depend on it.
    FixedClock clock{DateTime{2026, 12, 13, 9, 0, 0}};
    QtHttpFetcher http;
    QtBackgroundFetcher download;
    QtBackgroundFetcher report;
    QtCommandRunner runner;
    online::testing::LockedFiles files;  // plain disk files unless a test locks one
};

TEST_F(UpdateServiceTest, ANewerDatasetIsDownloadedLoadedAndItsBackupDropped) {
    // The index entry gives build 43, the address and the new text's SHA-256. The served bytes
    // must match that digest to be taken.
    const std::string next = SampleOfBuild("0043");
    server.Serve("/index", {200,
                            "DAZ.DAT\t43\t" + server.Url("/get") + "\t" + Sha256Hex(next) +
                                "\r\nDAZ.7Z\t20240202\thttp://unused/\r\n",
                            {},
                            0,
                            false});
    // The dataset address redirects once, so the dataset download must follow redirects too.
    server.Serve("/get", {302, "", server.Url("/data/DAZ.DAT"), 0, false});
    server.Serve("/data/DAZ.DAT", {200, next, {}, 0, false});
    auto service = Service();
    const LoadResult loaded = Load(service);
    ASSERT_TRUE(loaded.dataset);
    EXPECT_TRUE(service.checkRan);
    EXPECT_EQ(service.labelBuild, "Update Downloaded");
    EXPECT_EQ(service.labelVersion, "Verified Current");
    // Index 2 of the version block is the build line SampleOfBuild replaced.
    EXPECT_EQ(loaded.dataset->Lines(Section::Version)[2], "0043");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), next);
    EXPECT_FALSE(fs::exists(dir.path() / std::string(online::kDatasetBackupName)));
    // The check is stamped with the fixed clock's day as year, month and day digits.
    EXPECT_EQ(settings.LastUpdateCheck(), "20261213");

    // Checked today: the next start does not ask the server again.
    const size_t asked = server.Asked().size();
    auto again = Service();
    Load(again);
    EXPECT_FALSE(again.checkRan);
    EXPECT_EQ(server.Asked().size(), asked);
}

// Each bad reply is reported as "Info: ..." and DAZ.DAT stays as it was.
TEST_F(UpdateServiceTest, BadDatasetRepliesLeaveTheDatasetAlone) {
    const std::string html = "<html><body>Maintenance</body></html>";
    // Each case pairs a data route with an index field: empty gives an entry with no digest, 64
    // characters are appended as a digest, and "random" replaces the whole index.
    const struct {
        std::string name;
        Route data;
        std::string index;  // "" : the default entry
    } cases[] = {
        {"html", {200, html, {}, 0, false}, ""},
        {"wrong build", {200, SampleOfBuild("0044"), {}, 0, false}, ""},
        {"incomplete", {200, Sample().substr(0, 5000), {}, 0, false}, ""},
        {"server error", {500, "", {}, 0, false}, ""},
        {"cut short", {200, SampleOfBuild("0043"), {}, 0, true}, ""},
        {"digest differs", {200, SampleOfBuild("0043"), {}, 0, false}, std::string(64, 'a')},
        {"index of random bytes", {200, "", {}, 0, false}, "random"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the stamp makes each case check again, though an earlier case already checked
        // today.
        settings.SetLastUpdateCheck("");
        std::string index = "DAZ.DAT\t43\t" + server.Url("/data") +
                            (c.index.size() == 64 ? "\t" + c.index : "") + "\r\n";
        if (c.index == "random")
            index = std::string("\x01\xff\t\t\x80\r\r\n\t43", 11);
        // Each case serves its own index and data at the same two paths.
        server.Serve("/index", {200, index, {}, 0, false});
        server.Serve("/data", c.data);
        auto service = Service();
        const LoadResult loaded = Load(service);
        ASSERT_TRUE(loaded.dataset);
        // The loaded dataset is still the sample's own build.
        EXPECT_EQ(loaded.dataset->Lines(Section::Version)[2], "0042");
        EXPECT_NE(service.labelBuild, "Update Downloaded");
        EXPECT_FALSE(service.labelBuild.empty());
        // DAZ.DAT must match the sample byte for byte, not just load.
        EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ.DAT"), Sample());
        EXPECT_FALSE(fs::exists(dir.path() / std::string(online::kDatasetBackupName)));
    }
}

// Polls the service as the window's timer does until the download ends.
online::PollResult PollUntilDone(online::UpdateService& service) {
    // Up to 30 s. Each round handles Qt events so the background download can progress, asks the
    // service once, and sleeps 20 ms between rounds.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const auto r = service.Poll();
        if (r.finished)
            return r;
        QThread::msleep(20);
    }
    ADD_FAILURE() << "the download did not end";
    return {};
}

// A package made by the real 7-Zip from the files in `tree`.
std::string MakePackage(const fs::path& extractor, const fs::path& tree, const fs::path& archive,
                        const std::vector<std::string>& extra = {}) {
    QtCommandRunner runner;
    // The 7-Zip "a" command adds files to the archive. Extra switches go between the archive name
    // and ".", which stands for the current folder.
    std::vector<std::string> args{"a", archive.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(".");
    const auto cwd = fs::current_path();
    // The working folder becomes the tree for the run, so the archive stores paths relative to it.
    // It is set back right after.
    fs::current_path(tree);
    const auto made = runner.Run(extractor, args, 60s);
    fs::current_path(cwd);
    // EXPECT rather than ASSERT, so the archive is still read and returned when 7-Zip fails.
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return testing::ReadWholeFile(archive);
}

TEST_F(UpdateServiceTest, AProgramPackageIsExtractedWithTheRealSevenZipAndInstalled) {
    // An empty path means no 7-Zip console program was found; the test is skipped, not failed.
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    dir.Write("tree/DAZ", "new program");
    dir.Write("tree/Glass/Readme.txt", "help");
    dir.Write("DAZ", "old program");
    const std::string package = MakePackage(extractor, dir.path() / "tree", dir.path() / "p.7z");
    // The DAZ.7Z entry carries a version, the package address and its digest. The DAZ.DAT entry
    // gives build 42, equal to the sample's, so no dataset download is expected.
    server.Serve("/index", {200,
                            "DAZ.7Z\t20250101\t" + server.Url("/p.7z") + "\t" + Sha256Hex(package) +
                                "\r\nDAZ.DAT\t42\tx\r\n",
                            {},
                            0,
                            false});
    server.Serve("/p.7z", {200, package, {}, 0, false});
    auto service = Service(extractor);
    Load(service);
    // The version label is streamed on failure to show why no download began.
    ASSERT_TRUE(service.downloadStarted) << service.labelVersion;
    EXPECT_EQ(service.labelVersion, "Downloading Update...");
    // The dataset in the index is at the sample's own build.
    EXPECT_EQ(service.labelBuild, "Verified Current");
    // The package is downloaded, extracted and installed only as the service is polled.
    PollUntilDone(service);
    EXPECT_EQ(service.labelVersion, "Update Downloaded");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ"), "new program");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "Glass" / "Readme.txt"), "help");
    // The Update staging folder must be gone once the install succeeds.
    EXPECT_FALSE(fs::exists(dir.path() / "Update"));
}

// Installed for every user: the program folder is read-only and the user's data has its own
// folder. A newer dataset goes to the user's folder; a newer program is not downloaded at all
// and the status says an administrator (or the package manager) must install it.
TEST_F(UpdateServiceTest, AReadOnlyProgramFolderTakesDatasetUpdatesButLeavesTheProgram) {
    // Program and user data get separate folders, as in an install for every user.
    const fs::path program = dir.path() / "program";
    const fs::path user = dir.path() / "user";
    dir.Write("program/DAZ", "old program");
    dir.Write("program/DAZ.DAT", Sample());
    dir.Write("user/DAZ.DAT", Sample());
    const std::string next = SampleOfBuild("0043");
    server.Serve("/index", {200,
                            "DAZ.DAT\t43\t" + server.Url("/data") + "\t" + Sha256Hex(next) +
                                "\r\nDAZ.7Z\t20990101\t" + server.Url("/p.7z") + "\r\n",
                            {},
                            0,
                            false});
    server.Serve("/data", {200, next, {}, 0, false});
    server.Serve("/p.7z", {200, "never asked for", {}, 0, false});
    const auto writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Write permission is removed for owner, group and others. It is added back before the first
    // ASSERT, so an early return cannot leave a folder the temporary folder cannot delete.
    fs::permissions(program, writeBits, fs::perm_options::remove);

    online::UpdateSetup setup;
    setup.programFolder = program;
    setup.datasetFolder = user;
    setup.executable = program / "DAZ";
    setup.indexAddress = server.Url("/index");
    // Built here rather than through Service(), which sets no dataset folder.
    online::UpdateService service({http, download, report, runner, files}, settings, clock, setup);
    LoadHooks hooks;
    hooks.beforeSplit = [&](std::string& bytes, const LineList& early) {
        service.BeforeSplit(bytes, early, false);
    };
    // The dataset is loaded from the user's folder, not the program folder.
    const LoadResult loaded = LoadDataset(user, hooks);
    service.AfterLoad(loaded.dataset.has_value());
    fs::permissions(program, writeBits, fs::perm_options::add);

    ASSERT_TRUE(loaded.dataset);
    EXPECT_EQ(service.labelBuild, "Update Downloaded");
    EXPECT_EQ(testing::ReadWholeFile(user / "DAZ.DAT"), next);
    EXPECT_FALSE(fs::exists(user / std::string(online::kDatasetBackupName)));
    // The program folder's own dataset copy is left as it was.
    EXPECT_EQ(testing::ReadWholeFile(program / "DAZ.DAT"), Sample());

    EXPECT_FALSE(service.downloadStarted);
    EXPECT_EQ(service.labelVersion,
              "Program update 20990101 needs an administrator: this user cannot write the "
              "program folder " +
                  PathToUtf8(program) +
                  " (where the program came in a package, update it with the package manager)");
    EXPECT_EQ(testing::ReadWholeFile(program / "DAZ"), "old program");
    EXPECT_FALSE(fs::exists(program / "Update"));
    // No request for the package may appear among all the paths the server was asked for.
    for (const std::string& asked : server.Asked())
        EXPECT_EQ(asked.find("/p.7z"), std::string::npos);
}

// The running executable cannot be overwritten: the new one lands as the next numbered copy and
// the window is offered to start it.
TEST_F(UpdateServiceTest, ABusyExecutableGetsANumberedCopyToStart) {
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    dir.Write("tree/DAZ", "new program");
    dir.Write("DAZ", "old program");
    // With DAZ(1) taken, the next free number is 2.
    dir.Write("DAZ(1)", "an older copy");
    const std::string package = MakePackage(extractor, dir.path() / "tree", dir.path() / "p.7z");
    server.Serve("/index",
                 {200, "DAZ.7Z\t20250101\t" + server.Url("/p.7z") + "\r\n", {}, 0, false});
    server.Serve("/p.7z", {200, package, {}, 0, false});
    // The test's file adapter treats DAZ as locked, as a running executable would be.
    files.locked = {"DAZ"};
    auto service = Service(extractor);
    Load(service);
    ASSERT_TRUE(service.downloadStarted) << service.labelVersion;
    const auto result = PollUntilDone(service);
    EXPECT_EQ(service.labelVersion, "Update Downloaded");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ"), "old program");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ(2)"), "new program");
    // The poll result carries the path of the copy the window may offer to start.
    ASSERT_TRUE(result.offerToStart);
    EXPECT_EQ(result.offerToStart->filename(), "DAZ(2)");
}

// A package cut short on the way: 7-Zip cannot read it, nothing is installed and the failure is
// reported.
// A plain tar package installs: the empty link fields the listing gives every tar entry are no
// links.
TEST_F(UpdateServiceTest, APlainTarPackageInstalls) {
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    dir.Write("tree/DAZ", "new program");
    dir.Write("tree/Glass/Readme.txt", "help");
    dir.Write("program/DAZ", "old program");
    fs::create_directories(dir.path() / "program" / "Update");
    // Made with 7-Zip's tar format and installed directly with InstallPackage, with no download or
    // index involved.
    MakePackage(extractor, dir.path() / "tree", dir.path() / "program" / "Update" / "DAZ.tar",
                {"-ttar"});
    // Arguments: archive, extractor, target folder, command runner and file adapter.
    const auto result = online::InstallPackage(dir.path() / "program" / "Update" / "DAZ.tar",
                                               extractor, dir.path() / "program", runner, files);
    EXPECT_TRUE(result.ok) << result.status;
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "program" / "DAZ"), "new program");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "program" / "Glass" / "Readme.txt"), "help");
}

// A gzip stream whose trailer understates its length (as one of 4 GiB does, its length taken
// modulo 4 GiB) passes the listing's check; the extraction is stopped at the budget by what it
// writes, and the staging folder removed.
TEST_F(UpdateServiceTest, APackageUnpackingPastItsBudgetIsStoppedAndRemoved) {
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    // 24 MiB of zero bytes compresses to a small stream yet unpacks far past the 1 MiB budget
    // given below.
    dir.Write("tree/DAZ", std::string(24 << 20, '\0'));
    dir.Write("program/DAZ", "old program");
    const fs::path archive = dir.path() / "program" / "Update" / "DAZ.gz";
    fs::create_directories(archive.parent_path());
    std::string bomb =
        MakePackage(extractor, dir.path() / "tree", dir.path() / "bomb.gz", {"-tgzip"});
    ASSERT_GT(bomb.size(), 4u);
    // A gzip stream's last four bytes are its length field, little-endian. After this write the
    // listing reports a tiny file while extraction produces the full 24 MiB.
    bomb.replace(bomb.size() - 4, 4, std::string("\x05\0\0\0", 4));  // "5 bytes"
    std::ofstream(archive, std::ios::binary) << bomb;
    const auto start = std::chrono::steady_clock::now();
    // The first value is the 1 MiB budget the status text reports as "1 MB".
    const auto result = online::InstallPackage(archive, extractor, dir.path() / "program", runner,
                                               files, {1 << 20, 1000});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(
        result.status,
        "Info: Package refused - it unpacks to more than 1 MB, so the extraction was stopped");
    // The whole Update folder is removed along with what was extracted into it.
    EXPECT_FALSE(fs::exists(archive.parent_path()));
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "program" / "DAZ"), "old program");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(UpdateServiceTest, ATruncatedPackageInstallsNothing) {
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    // 20000 bytes make the package large enough that half of it is a broken archive.
    dir.Write("tree/DAZ", std::string(20000, 'n'));
    dir.Write("DAZ", "old program");
    const std::string package = MakePackage(extractor, dir.path() / "tree", dir.path() / "p.7z");
    server.Serve("/index",
                 {200, "DAZ.7Z\t20250101\t" + server.Url("/p.7z") + "\r\n", {}, 0, false});
    // Half the package is served with status 200 and no cut: the download succeeds, and only
    // 7-Zip's reading fails.
    server.Serve("/p.7z", {200, package.substr(0, package.size() / 2), {}, 0, false});
    auto service = Service(extractor);
    Load(service);
    ASSERT_TRUE(service.downloadStarted) << service.labelVersion;
    PollUntilDone(service);
    EXPECT_EQ(service.labelVersion, "Package refused - the archive cannot be read");
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ"), "old program");
}

TEST_F(UpdateServiceTest, APackageWithALinkOutOfItsFolderInstallsNothing) {
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    dir.Write("tree/DAZ", "new program");
    // The link points outside the tree. The -snl switch makes 7-Zip store it as a link rather than
    // the file it points to.
    fs::create_symlink("/etc/passwd", dir.path() / "tree" / "passwd");
    dir.Write("DAZ", "old program");
    const std::string package =
        MakePackage(extractor, dir.path() / "tree", dir.path() / "p.7z", {"-snl"});
    server.Serve("/index",
                 {200, "DAZ.7Z\t20250101\t" + server.Url("/p.7z") + "\r\n", {}, 0, false});
    server.Serve("/p.7z", {200, package, {}, 0, false});
    auto service = Service(extractor);
    Load(service);
    ASSERT_TRUE(service.downloadStarted) << service.labelVersion;
    PollUntilDone(service);
    EXPECT_NE(service.labelVersion.find("Package refused"), std::string::npos)
        << service.labelVersion;
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ"), "old program");
    // No file by the link's name may appear in the program folder.
    EXPECT_FALSE(fs::exists(dir.path() / "passwd"));
}

TEST_F(UpdateServiceTest, APackageDownloadThatFailsStopsAndSaysSo) {
    const fs::path extractor = InstalledExtractor();
    if (extractor.empty())
        GTEST_SKIP() << "no 7-Zip console program on this system";
    dir.Write("DAZ", "old program");
    // /gone.7z has no route, so the package download gets the server's 404.
    server.Serve("/index",
                 {200, "DAZ.7Z\t20250101\t" + server.Url("/gone.7z") + "\r\n", {}, 0, false});
    auto service = Service(extractor);
    Load(service);
    ASSERT_TRUE(service.downloadStarted);
    PollUntilDone(service);
    EXPECT_EQ(service.labelVersion, "Download failed - (404) from " + server.Url("/gone.7z"));
    EXPECT_FALSE(service.Poll().changed);  // the poll stops with the download
    EXPECT_EQ(testing::ReadWholeFile(dir.path() / "DAZ"), "old program");
    // The partial download file must be removed too.
    EXPECT_FALSE(fs::exists(dir.path() / "Update" / "DAZ.7Z.part"));
}

}  // namespace
}  // namespace daz

int main(int argc, char** argv) {
    // The application object lives through every test, so event processing and Qt's network
    // classes have an application to run in.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
