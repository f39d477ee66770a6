#include "online/DatasetUpdate.h"

#include <gtest/gtest.h>

#include "core/AtomicFile.h"
#include "core/PlatformFiles.h"
#include "core/Sha256.h"
#include "online/Fakes.h"
#include "online/UpdateCheck.h"
#include "support/TempFolder.h"

namespace daz::online {
namespace {

using testing::Answer;
using testing::FakeHttp;
using testing::NoAnswer;

std::string Sample() {
    return *ReadFileBytes(std::filesystem::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT");
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class DatasetUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("DAZ.DAT", "old dataset");
        http_.replies["https://u/index"] = Answer(200, "DAZ.DAT\t42\thttps://u/data\n");
    }
    CheckOutcome Check(long build = 41, bool programAllowed = true, DatasetAcceptance accept = {}) {
        IndexSession index(http_, "https://u/index");
        CheckRequest request;
        request.acceptDataset = std::move(accept);
        request.programAllowed = programAllowed;
        request.datasetBuild = build;
        request.programFolder = folder_.path();
        return RunUpdateCheck(index, http_, files_, request);
    }

    daz::testing::TempFolder folder_;
    FakeHttp http_;
    DiskFiles files_;
};

TEST_F(DatasetUpdateTest, NewerBuildReplacesTheFileAndKeepsABackup) {
    http_.replies["https://u/data"] = Answer(200, Sample());
    const auto out = Check();
    EXPECT_EQ(out.dataset.status, "Update Downloaded");
    EXPECT_EQ(out.dataset.failure, "");
    ASSERT_TRUE(out.dataset.bytes);
    EXPECT_EQ(folder_.Read("DAZ.DAT"), Sample());
    EXPECT_EQ(folder_.Read("DAZ.DAT.bak"), "old dataset");
    DropDatasetBackup(folder_.path());
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "DAZ.DAT.bak"));
}

// The acceptance sees the whole download; declined, nothing is written and its reason is the
// status line.
TEST_F(DatasetUpdateTest, ADeclinedDownloadWritesNothing) {
    http_.replies["https://u/data"] = Answer(200, Sample());
    std::string seen;
    const auto out = Check(41, true, [&](const std::string& downloaded) {
        seen = downloaded;
        return std::optional<std::string>("kept");
    });
    EXPECT_EQ(seen, Sample());
    EXPECT_TRUE(out.dataset.declined);
    EXPECT_EQ(out.dataset.status, "kept");
    EXPECT_EQ(out.dataset.failure, "");
    EXPECT_FALSE(out.dataset.bytes);
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);

    const auto taken = Check(41, true, [](const std::string&) { return std::nullopt; });
    EXPECT_FALSE(taken.dataset.declined);
    EXPECT_EQ(folder_.Read("DAZ.DAT"), Sample());
}

TEST_F(DatasetUpdateTest, BackupPutBackWhenTheNewOneFailsToLoad) {
    http_.replies["https://u/data"] = Answer(200, Sample());
    Check();
    std::string why;
    EXPECT_TRUE(RestoreDatasetBackup(folder_.path(), &why)) << why;
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset");
}

TEST_F(DatasetUpdateTest, UnacceptableDownloadsAreReportedAndWriteNothing) {
    const std::string sample = Sample();
    struct Case {
        const char* what;
        HttpReply reply;
        std::string failure;
    } cases[] = {
        {"html page", Answer(200, "<html><body>Moved</body></html>"),
         "Info: Download is not a dataset (no <MemoGlassFull>) from https://u/data"},
        {"other build", Answer(200, Replaced(sample, "\n0042", "\n0043")),
         "Info: Download is build 0043, the index lists 42 from https://u/data"},
        {"cut short", Answer(200, sample.substr(0, sample.find("<MemoVersion>"))),
         "Info: Download is incomplete (no <MemoVersion> lines) from https://u/data"},
        // Cut inside the last section: its version lines are lost and it is never closed.
        {"cut in the last section",
         Answer(200, sample.substr(0, sample.find("38004", sample.find("<MemoVersion>")))),
         "Info: Download is incomplete (<MemoVersion> is not closed by </MemoVersion>) from "
         "https://u/data"},
        {"no closing tag", Answer(200, Replaced(sample, "</MemoVersion>", "")),
         "Info: Download is incomplete (<MemoVersion> is not closed by </MemoVersion>) from "
         "https://u/data"},
        {"an earlier section unclosed", Answer(200, Replaced(sample, "</MemoSEL>", "")),
         "Info: Download is incomplete (<MemoSEL> is not closed by </MemoSEL>) from "
         "https://u/data"},
        {"a version line lost",
         Answer(200, Replaced(sample, "https://example.invalid/daz/\r\n", "")),
         "Info: Download is incomplete (<MemoVersion> has 6 of its 7 lines) from https://u/data"},
        {"server error", Answer(500), "Info: Error No Connection - (500) from https://u/data"},
        {"no answer", NoAnswer(),
         "Info: No Connection - https://u/data: no answer within 15 s, the time limit for the "
         "dataset"},
    };
    for (auto& c : cases) {
        http_.replies["https://u/data"] = c.reply;
        const auto out = Check();
        EXPECT_EQ(out.dataset.failure, c.failure) << c.what;
        EXPECT_EQ(out.dataset.status, c.failure.substr(6)) << c.what;
        EXPECT_FALSE(out.dataset.bytes) << c.what;
        EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset") << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / "DAZ.DAT.bak")) << c.what;
    }
}

TEST_F(DatasetUpdateTest, DigestInTheIndexIsChecked) {
    const std::string sample = Sample();
    http_.replies["https://u/data"] = Answer(200, sample);
    http_.replies["https://u/index"] =
        Answer(200, "DAZ.DAT\t42\thttps://u/data\t" + Sha256Hex(sample + "x") + "\n");
    EXPECT_EQ(Check().dataset.failure,
              "Info: Download does not match the index's SHA-256 from https://u/data");
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset");

    http_.replies["https://u/index"] =
        Answer(200, "DAZ.DAT\t42\thttps://u/data\t" + Sha256Hex(sample) + "\n");
    EXPECT_EQ(Check().dataset.status, "Update Downloaded");
}

TEST_F(DatasetUpdateTest, StatusLinesOfACheck) {
    http_.replies["https://u/index"] = Answer(200,
                                              "DAZ.DAT\t42\thttps://u/data\n"
                                              "DAZ.7Z\t20250101\thttps://u/pkg\n");
    auto out = Check(42);
    EXPECT_EQ(out.dataset.status, "Verified Current");
    EXPECT_EQ(out.programStatus, "Downloading Update...");
    ASSERT_TRUE(out.package);
    EXPECT_EQ(out.package->address, "https://u/pkg");
    // The index is read once for both look-ups.
    EXPECT_EQ(http_.asked.size(), 1u);

    // A numbered copy never downloads the program but still takes a newer dataset.
    http_.replies["https://u/data"] = Answer(200, Sample());
    out = Check(41, false);
    EXPECT_EQ(out.programStatus, "Skiping check");
    EXPECT_FALSE(out.package);
    EXPECT_EQ(out.dataset.status, "Update Downloaded");

    http_.replies["https://u/index"] = Answer(200, "DAZ.DAT\t42\thttps://u/data\n");
    EXPECT_EQ(Check(42).programStatus, "Unable Verify Online");

    http_.replies["https://u/index"] = NoAnswer();
    out = Check(42);
    const std::string noAnswer =
        "Info: No Connection - https://u/index: no answer within 15 s, the time limit for the "
        "update index";
    EXPECT_EQ(out.programFailure, noAnswer);
    EXPECT_EQ(out.dataset.status, noAnswer.substr(6));
    EXPECT_EQ(http_.lastLimit, kFetchLimit);
    EXPECT_EQ(http_.lastMaxBytes, 1024u * 1024u);
}

// Each kind of download has its size cap, and the failure names the address and the limit.
TEST_F(DatasetUpdateTest, DownloadsAboveTheirCapAreStoppedAndSaySo) {
    http_.replies["https://u/data"] = Answer(200, Sample());
    IndexSession index(http_, "https://u/index");
    CheckRequest request;
    request.datasetBuild = 41;
    request.programFolder = folder_.path();
    request.datasetDownload.maxBytes = 1000;  // the sample is larger
    auto out = RunUpdateCheck(index, http_, files_, request);
    EXPECT_EQ(http_.lastMaxBytes, 1000u);
    EXPECT_EQ(out.dataset.failure,
              "Info: No Connection - https://u/data: more than 1 MB, the size limit for the "
              "dataset, so it was stopped");
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset");

    http_.replies["https://u/index"] = Answer(200, std::string(2 * 1024 * 1024, 'x'));
    out = Check();
    EXPECT_EQ(out.programFailure,
              "Info: No Connection - https://u/index: more than 1 MB, the size limit for the "
              "update index, so it was stopped");
}

// A save made while the update downloaded is never overwritten: both files are kept, the
// download beside DAZ.DAT under a clear name, and no backup is left.
TEST_F(DatasetUpdateTest, ASaveDuringTheDownloadIsKeptAndTheDownloadPutBeside) {
    const std::string sample = Sample();
    http_.replies["https://u/data"] = Answer(200, sample);
    http_.onGet = [&](const std::string& url) {
        if (url == "https://u/data") {
            ASSERT_TRUE(WriteFileAtomically(folder_.path() / "DAZ.DAT", "saved meanwhile"));
        }
    };
    const auto out = Check();
    EXPECT_EQ(out.dataset.failure,
              "Info: DAZ.DAT was changed by another program while the update downloaded (or is "
              "being saved just now), so it was not replaced; both are kept: the downloaded "
              "build 42 is DAZ.DAT.download-0042 beside it");
    EXPECT_FALSE(out.dataset.bytes);
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "saved meanwhile");
    EXPECT_EQ(folder_.Read("DAZ.DAT.download-0042"), sample);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "DAZ.DAT.bak"));
}

// The stamp is what the load read: a change between that read and the check counts too, and a
// save that holds the lock while the update wants to write refuses it the same way.
TEST_F(DatasetUpdateTest, TheReplaceChecksWhatTheLoadReadAndHonoursTheLock) {
    http_.replies["https://u/data"] = Answer(200, Sample());
    const auto file = folder_.path() / "DAZ.DAT";
    const FileStamp read = StampOf(file, "old dataset");
    folder_.Write("DAZ.DAT", "old dataset, edited");
    IndexSession index(http_, "https://u/index");
    CheckRequest request;
    request.datasetBuild = 41;
    request.programFolder = folder_.path();
    request.datasetRead = read;
    auto out = RunUpdateCheck(index, http_, files_, request);
    EXPECT_NE(out.dataset.failure.find("not replaced"), std::string::npos) << out.dataset.failure;
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset, edited");

    std::filesystem::remove(folder_.path() / "DAZ.DAT.download-0042");
    bool busy = false;
    std::string why;
    auto lock = platform::WriteLock::Take(LockFileFor(file), &busy, &why);
    ASSERT_TRUE(lock) << why;
    out = Check();
    EXPECT_NE(out.dataset.failure.find("DAZ.DAT.download-0042 beside it"), std::string::npos)
        << out.dataset.failure;
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset, edited");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "DAZ.DAT.bak"));
}

// A refused update leaves nothing behind: no backup, no kept download, no temporary file.
TEST_F(DatasetUpdateTest, ARefusedUpdateOfAReadOnlyDatasetLeavesNothing) {
    http_.replies["https://u/data"] = Answer(200, Sample());
    const auto file = folder_.path() / "DAZ.DAT";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const auto out = Check();
    // Writable again, so the folder can be removed (Windows refuses to delete a read-only file).
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_NE(out.dataset.failure.find("is read-only"), std::string::npos) << out.dataset.failure;
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"DAZ.DAT"});
}

// A setting may raise a download's cap but never lower it or switch it off.
TEST(Fetch, ASettingRaisesACapButNeverLowersIt) {
    const struct {
        int mebibytes;
        std::uint64_t cap;
    } cases[] = {{-5, 64 * kMiB}, {0, 64 * kMiB},  {1, 64 * kMiB},
                 {64, 64 * kMiB}, {65, 65 * kMiB}, {2147483647, 2147483647ull * kMiB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mebibytes);
        const DownloadKind kind = WithCapOfAtLeast(kDatasetDownload, c.mebibytes);
        EXPECT_EQ(kind.maxBytes, c.cap);
        EXPECT_EQ(kind.limit, kDatasetDownload.limit);
    }
}

TEST(Fetch, RedirectsAreFollowedAndFailuresNamed) {
    FakeHttp http;
    http.replies["https://h/a"] = Answer(302, {}, "https://h/b");
    http.replies["https://h/b"] = Answer(303, {}, "/dir/c?x=1");  // relative to the request
    http.replies["https://h/dir/c?x=1"] = Answer(307, {}, "d");
    http.replies["https://h/dir/d"] = Answer(200, "text");
    http.replies["https://h/loop"] = Answer(302, {}, "https://h/loop");
    http.replies["https://h/gone"] = Answer(404);
    http.replies["https://h/file"] = Answer(302, {}, "file:///etc/passwd");
    EXPECT_EQ(FetchText(http, "https://h/a").text, "text");
    EXPECT_EQ(FetchText(http, "https://h/loop").text,
              "Info: Error No Connection - (too many redirects) from https://h/loop");
    EXPECT_EQ(FetchText(http, "https://h/gone").text,
              "Info: Error No Connection - (404) from https://h/gone");
    EXPECT_EQ(FetchText(http, "https://h/nowhere").text,
              "Info: No Connection - https://h/nowhere: connection refused");
    EXPECT_EQ(FetchText(http, "https://h/file").text,
              "Info: No Connection - the update index (redirected from https://h/file): "
              "\"file:///etc/passwd\" is not a web address (only http:// and https:// are "
              "fetched)");
    EXPECT_EQ(FetchText(http, "index.txt").text,
              "Info: No Connection - the update index: \"index.txt\" is not a web address (it "
              "must start with http:// or https://)");
    EXPECT_EQ(http.asked.size(), 13u);  // the refused addresses were never asked for
}

TEST(Fetch, RelativeAddressesResolveAgainstTheRequest) {
    const struct {
        const char* base;
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"http://h:8/a/b?q", "c", "http://h:8/a/c"},
        {"http://h:8/a/b", "/c", "http://h:8/c"},
        {"http://h", "c", "http://h/c"},
        {"https://h/a/b", "//g/x", "https://g/x"},
        {"https://h/a/b?q", "?r", "https://h/a/b?r"},
        {"https://h/a", "HTTP://other/x", "HTTP://other/x"},
        {"https://h/a", "file:///x", "file:///x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveAddress(c.base, c.reference), c.resolved) << c.base << " " << c.reference;
}

// A newer entry whose address is empty or not a web address says so rather than failing with
// an unknown protocol.
TEST_F(DatasetUpdateTest, ANewerEntryWithoutAWebAddressSaysSo) {
    http_.replies["https://u/index"] = Answer(200, "DAZ.DAT\t42\n");
    EXPECT_EQ(Check().dataset.failure,
              "Info: The update index lists dataset build 42 but the address is empty");
    http_.replies["https://u/index"] = Answer(200, "DAZ.DAT\t42\tdata/DAZ.DAT\n");
    EXPECT_EQ(Check().dataset.failure,
              "Info: The update index lists dataset build 42 but \"data/DAZ.DAT\" is not a web "
              "address (it must start with http:// or https://)");
    EXPECT_EQ(folder_.Read("DAZ.DAT"), "old dataset");
}

}  // namespace
}  // namespace daz::online
