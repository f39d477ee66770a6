// Loading, splitting and saving the x100 dataset, each beside copying the same bytes.
#include <cstring>
#include <filesystem>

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

void BM_Save(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "daz_bench_save";
    std::filesystem::create_directories(folder);
    // Saves in a row: each adds four history lines, which is nothing at this size.
    Dataset d = *LoadDataset(DataDir()).dataset;
    const FixedClock clock(DateTime{2026, 12, 12, 12, 0, 0});
    RunAgainstFloor(state, CopyFloor(), [&] { return SaveDataset(d, folder, clock); });
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
