// Saves that meet: another program changes DAZ.DAT between this program's load and its save,
// saves it at the same moment, or is killed in the middle of a save. The other program is a
// second process (dataset_save_helper) where it matters that it is one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "ChildProcess.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/PlatformFiles.h"
#include "core/ProgramFolder.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetFile.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::RunChild;
using testing::TempFolder;

const char* const kDataset =
    "<MemoGlassFull>\r\n4/16/4 Clear,Sup,2.8,0.76,\r\n</MemoGlassFull>\r\n"
    "<MemoVersion>\r\nSample\r\nLabel\r\n0041\r\n01/01/2020\r\n0\r\n</MemoVersion>\r\n";

const FixedClock kClock(DateTime{2026, 12, 12, 9, 30, 0});

fs::path Helper() {
    return ExecutableFolder(nullptr) / DAZ_SAVE_HELPER;
}

std::string BuildOf(const TempFolder& dir) {
    const auto loaded = LoadDataset(dir.path());
    return loaded.dataset ? std::string(loaded.dataset->Lines(Section::Version).at(2)) : "(none)";
}

// What another program may do to the file between the load and the save. Each is refused, the
// file stays as the other program left it, and the dataset in memory is not changed.
TEST(SaveConflict, RefusesWhenAnotherProgramChangedTheFileSinceTheLoad) {
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> change;
        const char* message;
    } cases[] = {
        {"rewritten", [](const TempFolder& dir) { dir.Write("DAZ.DAT", "edited elsewhere\r\n"); },
         "DAZ.DAT: changed by another program since it was loaded"},
        // Same size and the time set back: only the digest tells.
        {"same size and time",
         [](const TempFolder& dir) {
             const fs::path file = dir.path() / "DAZ.DAT";
             const auto time = fs::last_write_time(file);
             std::string bytes = dir.Read("DAZ.DAT");
             bytes[bytes.find("2.8")] = '3';
             dir.Write("DAZ.DAT", bytes);
             fs::last_write_time(file, time);
         },
         "DAZ.DAT: changed by another program"},
        {"touched",
         [](const TempFolder& dir) {
             const fs::path file = dir.path() / "DAZ.DAT";
             fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(10));
         },
         "DAZ.DAT: changed by another program"},
        {"removed", [](const TempFolder& dir) { fs::remove(dir.path() / "DAZ.DAT"); },
         "DAZ.DAT: removed by another program since it was loaded"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("DAZ.DAT", kDataset);
        LoadResult loaded = LoadDataset(dir.path());
        ASSERT_TRUE(loaded.dataset);
        // The program's own save is no change by another program.
        std::string error;
        ASSERT_TRUE(SaveDataset(*loaded.dataset, dir.path(), kClock, &error)) << error;
        c.change(dir);
        const bool existed = fs::exists(dir.path() / "DAZ.DAT");
        const std::string before = existed ? dir.Read("DAZ.DAT") : "";
        EXPECT_FALSE(SaveDataset(*loaded.dataset, dir.path(), kClock, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(fs::exists(dir.path() / "DAZ.DAT"), existed) << c.what;
        if (existed) {
            EXPECT_EQ(dir.Read("DAZ.DAT"), before) << c.what;
        }
        EXPECT_EQ(loaded.dataset->Lines(Section::Version)[2], "0042") << c.what;
    }
}

// Two programs load the same file; the second to save would write over the first one's save.
TEST(SaveConflict, AnotherProgramsSaveInBetweenIsNeverOverwritten) {
    TempFolder dir;
    dir.Write("DAZ.DAT", kDataset);
    LoadResult mine = LoadDataset(dir.path());
    ASSERT_TRUE(mine.dataset);
    const fs::path report = dir.path() / "report.txt";
    ASSERT_EQ(RunChild(Helper(), {"save", PathToUtf8(dir.path()), PathToUtf8(report)}), 0);
    const std::string theirs = dir.Read("DAZ.DAT");
    ASSERT_EQ(BuildOf(dir), "0042");

    std::string error;
    EXPECT_FALSE(SaveDataset(*mine.dataset, dir.path(), kClock, &error));
    EXPECT_NE(error.find("DAZ.DAT: changed by another program since it was loaded"),
              std::string::npos)
        << error;
    EXPECT_EQ(dir.Read("DAZ.DAT"), theirs);
    // Loaded again, the save goes on from the other program's.
    LoadResult again = LoadDataset(dir.path());
    ASSERT_TRUE(again.dataset);
    ASSERT_TRUE(SaveDataset(*again.dataset, dir.path(), kClock, &error)) << error;
    EXPECT_EQ(BuildOf(dir), "0043");
}

// A save that finds another one under way refuses at once instead of waiting or interleaving.
TEST(SaveConflict, SaveWhileAnotherHoldsTheLockRefusesAtOnce) {
    TempFolder dir;
    dir.Write("DAZ.DAT", kDataset);
    const fs::path report = dir.path() / "report.txt";
    {
        bool busy = false;
        std::string why;
        const auto held =
            platform::WriteLock::Take(LockFileFor(dir.path() / "DAZ.DAT"), &busy, &why);
        ASSERT_TRUE(held) << why;
        EXPECT_EQ(RunChild(Helper(), {"save", PathToUtf8(dir.path()), PathToUtf8(report)}), 1);
    }
    EXPECT_NE(dir.Read("report.txt").find("DAZ.DAT: another program is saving it just now"),
              std::string::npos)
        << dir.Read("report.txt");
    EXPECT_EQ(dir.Read("DAZ.DAT"), kDataset);
}

// A save killed while it held the lock leaves at most the lock file, which blocks nothing.
TEST(SaveConflict, LockOfAKilledSaveDoesNotBlockTheNext) {
    TempFolder dir;
    dir.Write("DAZ.DAT", kDataset);
    ASSERT_NE(RunChild(Helper(), {"lock-and-die", PathToUtf8(dir.path())}), 0);
    LoadResult loaded = LoadDataset(dir.path());
    ASSERT_TRUE(loaded.dataset);
    std::string error;
    EXPECT_TRUE(SaveDataset(*loaded.dataset, dir.path(), kClock, &error)) << error;
    EXPECT_EQ(BuildOf(dir), "0042");
    EXPECT_FALSE(fs::exists(LockFileFor(dir.path() / "DAZ.DAT")));
}

}  // namespace
}  // namespace daz
