// The update index: 100 000 lines parsed and every item looked up once, against the floor of
// reading the same bytes from the disk. A look-up per item over the raw text would scan the
// whole index each time; the parsed index groups the lines by name once.
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "core/AtomicFile.h"
#include "online/UpdateIndex.h"

namespace daz::bench {
namespace {

constexpr int kItems = 100000;

std::string IndexText() {
    std::string text;
    for (int i = 0; i < kItems; ++i)
        text += "ITEM" + std::to_string(i) + "\t" + std::to_string(20240000 + i % 977) +
                "\thttps://updates.example/files/item" + std::to_string(i) + ".7z\n";
    return text;
}

const std::filesystem::path& IndexFile() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "daz_bench_index.txt";
        if (!WriteFileAtomically(path, IndexText()))
            throw std::runtime_error("cannot write " + path.string());
        return path;
    }();
    return file;
}

void BM_IndexParseAndLookUpAll(benchmark::State& state) {
    const double floor = NanosPerCall([] { benchmark::DoNotOptimize(ReadFileBytes(IndexFile())); });
    RunAgainstFloor(state, floor, [] {
        const online::ParsedIndex index(*ReadFileBytes(IndexFile()));
        size_t newer = 0;
        for (int i = 0; i < kItems; ++i)
            newer += index.Find("item" + std::to_string(i), 20240500).kind ==
                     online::LookupResult::Kind::Newer;
        return newer;
    });
}
BENCHMARK(BM_IndexParseAndLookUpAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
