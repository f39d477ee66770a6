// A second program for the tests of saves that meet (SaveConflictTest):
//   dataset_save_helper save DIR REPORT   loads and saves DIR's dataset; exits 0 when saved, else
//                                         1 with the reason written to the file REPORT
//   dataset_save_helper lock-and-die DIR  takes the lock a save of DIR's DAZ.DAT holds and ends
//                                         without letting it go, as a save that is killed does
#include <csignal>
#include <fstream>
#include <string>
#include <string_view>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/PlatformFiles.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetFile.h"

namespace {

int Save(const std::filesystem::path& folder, const std::filesystem::path& report) {
    daz::LoadResult loaded = daz::LoadDataset(folder);
    std::string error = loaded.error;
    if (loaded.dataset &&
        daz::SaveDataset(*loaded.dataset, folder,
                         daz::FixedClock(daz::DateTime{2026, 6, 1, 12, 0, 0}), &error)) {
        return 0;
    }
    std::ofstream(report, std::ios::binary) << error;
    return 1;
}

int LockAndDie(const std::filesystem::path& folder) {
    bool busy = false;
    std::string why;
    const auto lock = daz::platform::WriteLock::Take(
        daz::LockFileFor(folder / std::string(daz::kDatasetFileName)), &busy, &why);
    if (!lock)
        return 1;
#if defined(_WIN32)
    TerminateProcess(GetCurrentProcess(), 137);
#else
    std::raise(SIGKILL);
#endif
    return 1;
}

}  // namespace

// The arguments come as the system's narrow text, which is UTF-8 on POSIX; on Windows it is the
// code page, which agrees for the ASCII paths the tests pass.
int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "save" && argc == 4)
        return Save(daz::Utf8ToPath(argv[2]), daz::Utf8ToPath(argv[3]));
    if (command == "lock-and-die" && argc == 3)
        return LockAndDie(daz::Utf8ToPath(argv[2]));
    return 2;
}
