#include "online/ProgramDownload.h"

#include <gtest/gtest.h>

#include "core/Sha256.h"
#include "online/Fakes.h"
#include "support/TempFolder.h"

namespace daz::online {
namespace {

using testing::Answer;
using Kind = ProgramDownload::Step::Kind;

HttpReply TooLarge() {
    HttpReply r;
    r.outcome = HttpReply::Outcome::TooLarge;
    return r;
}

LookupResult Extractor(std::string sha = {}) {
    return LookUp("7ZR.EXE\t1\thttps://u/7zr\t" + sha + "\n", "7ZR.EXE", -1);
}

class ProgramDownloadTest : public ::testing::Test {
  protected:
    daz::testing::TempFolder folder_;
    DiskFiles files_;
    ProgramDownload download_{files_, folder_.path() / "Update"};
    IndexEntry package_{"https://u/pkg", 20250101, {}};
};

TEST_F(ProgramDownloadTest, ExtractorThenPackageThroughRedirects) {
    auto step = download_.Start(package_, "DAZ.7Z", Extractor());
    EXPECT_EQ(step.kind, Kind::Fetch);
    EXPECT_EQ(step.url, "https://u/7zr");
    EXPECT_EQ(download_.state(), ProgramDownload::State::Extractor);

    step = download_.OnReply(Answer(302, {}, "https://mirror/7zr"));
    EXPECT_EQ(step.kind, Kind::Fetch);
    EXPECT_EQ(step.url, "https://mirror/7zr");
    step = download_.OnReply(Answer(200, "extractor"));
    EXPECT_EQ(step.kind, Kind::Fetch);
    EXPECT_EQ(step.url, "https://u/pkg");
    EXPECT_EQ(folder_.Read("Update/7ZR.EXE"), "extractor");

    step = download_.OnReply(Answer(303, {}, "https://mirror/pkg"));
    step = download_.OnReply(Answer(200, "archive"));
    EXPECT_EQ(step.kind, Kind::Install);
    EXPECT_EQ(step.target, folder_.path() / "Update" / "DAZ.7Z");
    EXPECT_EQ(folder_.Read("Update/DAZ.7Z"), "archive");
    EXPECT_EQ(download_.state(), ProgramDownload::State::Ready);

    // A later download in the same run reuses the extractor.
    step = download_.Start(package_, "DAZ.7Z", Extractor());
    EXPECT_EQ(step.url, "https://u/pkg");
}

TEST_F(ProgramDownloadTest, AnyOtherEndStopsAndReports) {
    struct Case {
        HttpReply reply;
        std::string text;
    } cases[] = {
        {Answer(404), "Info: Download failed - (404) from https://u/7zr"},
        {Answer(500), "Info: Download failed - (500) from https://u/7zr"},
        // a redirect without a Location
        {Answer(302), "Info: Download failed - (302) from https://u/7zr"},
        {testing::NoAnswer(),
         "Info: No Connection - https://u/7zr: no answer within 1800 s, the time limit for the "
         "program package"},
        {TooLarge(),
         "Info: No Connection - https://u/7zr: more than 1024 MB, the size limit for the "
         "program package, so it was stopped"},
        {Answer(302, {}, "file:///bin/sh"),
         "Info: Download failed - redirected from https://u/7zr: \"file:///bin/sh\" is not a "
         "web address (only http:// and https:// are fetched)"},
    };
    for (const auto& c : cases) {
        download_.Start(package_, "DAZ.7Z", Extractor());
        const auto step = download_.OnReply(c.reply);
        EXPECT_EQ(step.kind, Kind::Failed);
        EXPECT_EQ(step.text, c.text);
        EXPECT_EQ(download_.state(), ProgramDownload::State::Idle);
        // Stopped: a stray reply does nothing.
        EXPECT_EQ(download_.OnReply(Answer(200, "late")).kind, Kind::None);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Update" / "7ZR.EXE"));
}

TEST_F(ProgramDownloadTest, DigestMismatchIsRefusedUnsaved) {
    download_.Start(package_, "DAZ.7Z", Extractor(Sha256Hex("genuine")));
    const auto step = download_.OnReply(Answer(200, "tampered"));
    EXPECT_EQ(step.kind, Kind::Failed);
    EXPECT_EQ(step.text,
              "Info: Download does not match the index's SHA-256 (7ZR.EXE from https://u/7zr)");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Update" / "7ZR.EXE"));
}

// The adapter streams each body into the step's file beside the target; a checked download is
// moved into place and a refused one removed. Relative redirects resolve against the request.
TEST_F(ProgramDownloadTest, StreamedBodiesAreCheckedAndMovedIntoPlace) {
    auto step = download_.Start(package_, "DAZ.7Z", Extractor(Sha256Hex("genuine")));
    const auto part = folder_.path() / "Update" / "7ZR.EXE.part";
    EXPECT_EQ(step.target, part);
    step = download_.OnReply(Answer(302, {}, "mirror/7zr"));
    EXPECT_EQ(step.url, "https://u/mirror/7zr");
    folder_.Write("Update/7ZR.EXE.part", "genuine");
    HttpReply streamed = Answer(200);
    streamed.bodyFile = part;
    step = download_.OnReply(streamed);
    EXPECT_EQ(step.kind, Kind::Fetch);
    EXPECT_EQ(folder_.Read("Update/7ZR.EXE"), "genuine");
    EXPECT_FALSE(std::filesystem::exists(part));

    ProgramDownload again(files_, folder_.path() / "Update2");
    again.Start(package_, "DAZ.7Z", Extractor(Sha256Hex("genuine")));
    const auto part2 = folder_.path() / "Update2" / "7ZR.EXE.part";
    folder_.Write("Update2/7ZR.EXE.part", "tampered");
    streamed.bodyFile = part2;
    step = again.OnReply(streamed);
    EXPECT_EQ(step.kind, Kind::Failed);
    EXPECT_FALSE(std::filesystem::exists(part2));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Update2" / "7ZR.EXE"));
}

TEST_F(ProgramDownloadTest, NoExtractorListed) {
    const auto step = download_.Start(package_, "DAZ.7Z", LookUp("", "7ZR.EXE", -1));
    EXPECT_EQ(step.kind, Kind::Failed);
    EXPECT_EQ(step.text, "Info: Unable Verify Online");
}

}  // namespace
}  // namespace daz::online
