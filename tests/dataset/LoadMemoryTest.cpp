// The load's memory against the file's size: a file of millions of empty lines must load within
// a few times its size, so the test sets an address-space limit of the process's present size
// plus four times the file and loads under it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "dataset/DatasetCheck.h"
#include "dataset/DatasetFile.h"
#include "support/TempFolder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAZ_NO_ADDRESS_LIMIT 1  // the sanitizer reserves terabytes of address space
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
#define DAZ_NO_ADDRESS_LIMIT 1
#endif
#ifndef DAZ_NO_ADDRESS_LIMIT
#include <sys/resource.h>
#endif

namespace daz {
namespace {

#ifndef DAZ_NO_ADDRESS_LIMIT
// The process's address space now, in bytes (Linux), or 0 when unknown.
size_t AddressSpaceNow() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    if (!(statm >> pages))
        return 0;
    return pages * 4096;
}

// Lowers the address-space limit for the life of the object.
class AddressLimit {
  public:
    explicit AddressLimit(size_t bytes) {
        getrlimit(RLIMIT_AS, &old_);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_AS, &lower) == 0;
    }
    ~AddressLimit() {
        if (set_)
            setrlimit(RLIMIT_AS, &old_);
    }
    AddressLimit(const AddressLimit&) = delete;
    AddressLimit& operator=(const AddressLimit&) = delete;
    bool Set() const { return set_; }

  private:
    rlimit old_{};
    bool set_ = false;
};
#endif

TEST(LoadMemory, MillionsOfEmptyLinesLoadWithinFourTimesTheFileSize) {
#ifdef DAZ_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "no address-space limit here";
#else
    if (AddressSpaceNow() == 0)
        GTEST_SKIP() << "the address space cannot be read";
    testing::TempFolder dir;
    constexpr size_t kLines = 4'000'000;  // of each kind
    constexpr size_t kSystemLines = 2'500'000;
    size_t fileSize = 0;
    {
        // Empty lines before the first tag, inside a large and a small section (each kind of line
        // end) and between sections.
        std::string text = std::string(kLines, '\n') + "<MemoGlassFull>\r\n" +
                           std::string(kLines, '\n') + "4/16/4 Clear,Sup,2.8,0.76,\r\n" +
                           "</MemoGlassFull>\r\n" + std::string(kLines, '\r') + "<MemoSystem>\r\n";
        for (size_t i = 0; i < kSystemLines; ++i)
            text += "\r\n";
        text += "</MemoSystem>\r\n<MemoSpacer>\n" + std::string(kLines, '\r') + "</MemoSpacer>\n";
        fileSize = text.size();
        dir.Write("DAZ.DAT", text);
    }
    const AddressLimit limit(AddressSpaceNow() + 4 * fileSize);
    ASSERT_TRUE(limit.Set());
    LoadResult loaded = LoadDataset(dir.path());
    ASSERT_TRUE(loaded.dataset) << loaded.error;
    const Dataset& d = *loaded.dataset;
    EXPECT_EQ(d.Lines(Section::GlassFull).size(), kLines + 1);
    EXPECT_EQ(d.Lines(Section::GlassFull).back(), "4/16/4 Clear,Sup,2.8,0.76,");
    EXPECT_EQ(d.Lines(Section::System).size(), kSystemLines);
    EXPECT_EQ(d.Lines(Section::Spacer).size(), kLines);
    EXPECT_EQ(d.Leftovers().preamble.size(), kLines);
    // What the commands build from such a dataset stays small too.
    EXPECT_EQ(d.Get<SystemTable>().blockCount, kSystemLines / 5);
    EXPECT_EQ(SimulationCount(d), static_cast<long long>(kSystemLines / 5 * kLines));
    const auto findings = CheckDataset(d, &loaded.origins);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(FormatFinding(findings.front()),
              "DAZ.DAT:" + std::to_string(3 * kLines + 5) +
                  ": Systems line 1: " + std::to_string(kSystemLines) +
                  " blank lines from here: a save drops them and shifts "
                  "every later system block");
    const std::string saved = SaveFileBytes(d, PlanSave(d, DateTime{2026, 12, 12, 12, 0, 0}));
    EXPECT_EQ(saved.size(), 2 * kLines + 476);  // the preamble's line ends, tags, history
#endif
}

}  // namespace
}  // namespace daz
