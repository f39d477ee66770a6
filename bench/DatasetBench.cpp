// Loading, splitting and saving the x100 dataset, each beside copying the same bytes (the save
// also beside writing them durably).
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/Cp1252.h"
#include "dataset/DatasetFile.h"

namespace daz::bench {
namespace {

double CopyFloor() {
    static const double floor = [] {
        const std::string& bytes = DatasetBytes();
        return NanosPerCall([&] {
            std::string copy(bytes.size(), '\0');
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        });
    }();
    return floor;
}

void BM_CopyBytes(benchmark::State& state) {
    const std::string& bytes = DatasetBytes();
    for (auto _ : state) {
        std::string copy(bytes.size(), '\0');
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond);

void BM_LoadAndSplit(benchmark::State& state) {
    const auto dir = DataDir();
    RunAgainstFloor(state, CopyFloor(), [&] { return LoadDataset(dir); });
}
BENCHMARK(BM_LoadAndSplit)->Unit(benchmark::kMillisecond);

// The same dataset with CR-only line ends, against the CR LF load: line splitting must stay
// linear whatever the endings.
void BM_LoadAndSplitCrOnly(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "daz_bench_cr_only";
    std::filesystem::create_directories(folder);
    std::string bytes;
    bytes.reserve(DatasetBytes().size());
    for (size_t i = 0; i < DatasetBytes().size(); ++i) {
        const char c = DatasetBytes()[i];
        if (c == '\n' && i > 0 && DatasetBytes()[i - 1] == '\r')
            continue;
        bytes += c == '\n' ? '\r' : c;
    }
    WriteFileAtomically(folder / "DAZ.DAT", bytes);
    const auto dir = DataDir();
    const double crLfLoad = NanosPerCall([&] { benchmark::DoNotOptimize(LoadDataset(dir)); });
    RunAgainstFloor(state, crLfLoad, [&] { return LoadDataset(folder); });
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndSplitCrOnly)->Unit(benchmark::kMillisecond);

#if defined(__unix__)
// Nanoseconds of writing the dataset's bytes durably and nothing more: a temporary file written
// and synced, renamed over the last, and the folder synced. No save that keeps its file safe
// through a crash can take less.
double DurableWriteFloor(const std::filesystem::path& folder) {
    const std::string& bytes = DatasetBytes();
    const std::string temp = (folder / "floor.tmp").string();
    const std::string target = (folder / "floor.dat").string();
    const auto fail = [](const std::string& what) {
        throw std::runtime_error(what + ": " + std::strerror(errno));
    };
    const double nanos = NanosPerCall([&] {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            fail("cannot create " + temp);
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                fail("cannot write " + temp);
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0)
            fail("cannot sync " + temp);
        if (::rename(temp.c_str(), target.c_str()) != 0)
            fail("cannot rename " + temp);
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0)
            fail("cannot sync " + folder.string());
        ::close(dir);
    });
    std::filesystem::remove(target);
    return nanos;
}
#endif

void BM_Save(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "daz_bench_save";
    std::filesystem::create_directories(folder);
    // Saves in a row: each adds four history lines, which is nothing at this size.
    Dataset d = *LoadDataset(DataDir()).dataset;
    const FixedClock clock(DateTime{2026, 12, 12, 12, 0, 0});
    const double perSave =
        RunAgainstFloor(state, CopyFloor(), [&] { return SaveDataset(d, folder, clock); });
#if defined(__unix__)
    // Beside the copy: the same bytes written durably, which the fsyncs make most of a save.
    const double durable = DurableWriteFloor(folder);
    state.counters["durable_floor_ms"] = durable / 1e6;
    state.counters["x_durable"] = perSave / durable;
#else
    benchmark::DoNotOptimize(perSave);
#endif
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
