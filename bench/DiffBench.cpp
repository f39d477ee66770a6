// Comparing two datasets as `daz-cli diff` does, on one thread: the part of the x100 dataset a
// system, a supplier and a spacer bar leave (about a million products), against a copy with one
// glass line changed, beside `batch` rating and writing the same part as CSV.
#include "BenchSupport.h"
#include "app/CatalogueExport.h"
#include "app/DatasetDiff.h"
#include "core/Fields.h"
#include "dataset/DatasetFile.h"

namespace daz::bench {
namespace {

CatalogueFilter Part() {
    CatalogueFilter f;
    f.type = "Casement";
    f.system = "Ventra 70";
    f.supplier = "Crystal Units";
    f.spacer = "Edgetherm Plus";
    return f;
}

struct DiffWorld {
    Dataset before;
    Dataset after;
    uint64_t rows = 0;
};

DiffWorld& World() {
    static DiffWorld* w = [] {
        const std::string& bytes = DatasetBytes();
        std::string changed = bytes;
        // The first Crystal Units glass line's Ug raised.
        const size_t supplier = changed.find(",Crystal Units,");
        const size_t ug = supplier + std::string(",Crystal Units,").size();
        changed.insert(ug, "9");
        auto* world = new DiffWorld{Dataset(SplitSectionBytes(bytes)),
                                    Dataset(SplitSectionBytes(changed)), 0};
        world->rows = CataloguePlan(world->before, Part()).RowCount();
        return world;
    }();
    return *w;
}

// The batch over the same part: its plan, its rating and its CSV.
void RunBatchPart(const DiffWorld& w) {
    const CataloguePlan plan(w.before, Part());
    size_t bytes = 0;
    RunCatalogue(plan, CatalogueFormat::Csv, 1, [&](std::string_view text) {
        bytes += text.size();
        return true;
    });
    benchmark::DoNotOptimize(bytes);
}

// RunBatchPart's time per call.
double BatchNanos() {
    static const double nanos = [] {
        DiffWorld& w = World();
        return NanosPerCall([&] { RunBatchPart(w); });
    }();
    return nanos;
}

// Pairs compared per second: both plans, both ratings and the comparison of every pair.
void BM_DatasetDiff(benchmark::State& state) {
    DiffWorld& w = World();
    DiffOptions options;
    options.filter = Part();
    options.jobs = 1;
    uint64_t changed = 0;
    RunAgainstFloor(state, BatchNanos(), [&] {
        const DatasetDiff diff = CompareDatasets(w.before, w.after, options, {});
        changed = diff.summary.changed;
        return diff.summary.compared;
    });
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(w.rows));
    state.counters["pairs"] = static_cast<double>(w.rows);
    state.counters["changed"] = static_cast<double>(changed);
    // x_floor is the comparison's time over the batch's for as many rows.
    state.counters["batch_rows_per_s"] = static_cast<double>(w.rows) / BatchNanos() * 1e9;
}
BENCHMARK(BM_DatasetDiff)->Unit(benchmark::kMillisecond)->Iterations(5);

// The batch over the same part as a benchmark of its own, so that the processor times of the two
// stand side by side when the machine's other work makes wall times wander.
void BM_DatasetDiffBatchPart(benchmark::State& state) {
    DiffWorld& w = World();
    for (auto _ : state)
        RunBatchPart(w);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(w.rows));
}
BENCHMARK(BM_DatasetDiffBatchPart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace daz::bench
