// Rating the catalogue of the x100 dataset: rows per second on one thread, rated alone and rated
// and written as CSV, beside the bare rating formula over the same number of rows.
#include "BenchSupport.h"
#include "app/CatalogueExport.h"
#include "calc/Rating.h"
#include "dataset/DatasetFile.h"
#include "selection/Catalogue.h"

namespace daz::bench {
namespace {

// Runs of consecutive items at places spread over the whole catalogue: a batch takes the items
// in order, so a frame is built once for the thousands of rows of its combination.
constexpr uint64_t kRuns = 8;
constexpr uint64_t kItemsPerRun = 40;

struct CatalogueWorld {
    Dataset dataset;
    std::unique_ptr<CataloguePlan> plan;
    std::vector<uint64_t> items;
    uint64_t rows = 0;
};

CatalogueWorld& World() {
    static CatalogueWorld* w = [] {
        auto* world = new CatalogueWorld{*LoadDataset(DataDir()).dataset, nullptr, {}, 0};
        world->plan = std::make_unique<CataloguePlan>(world->dataset, CatalogueFilter{});
        const uint64_t count = world->plan->ItemCount();
        for (uint64_t run = 0; run < kRuns; ++run) {
            for (uint64_t i = run * count / kRuns; i < run * count / kRuns + kItemsPerRun; ++i) {
                if (i < count) {
                    world->items.push_back(i);
                    world->rows += world->plan->RowsOfItem(i);
                }
            }
        }
        return world;
    }();
    return *w;
}

// The floor: the bare rating formula once per row, with varying U and g.
double FormulaFloor(uint64_t rows) {
    static const double floor = RatingFormulaNanos(rows);
    return floor;
}

void Report(benchmark::State& state, uint64_t rows) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rows));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["catalogue_rows"] = static_cast<double>(World().plan->RowCount());
    // Distinct figures of a frame's rows: their texts are made once per frame.
    state.counters["figures"] = static_cast<double>(World().plan->FiguresCount());
    // The formula alone over the same number of rows, for the ratio beside x_floor.
    state.counters["formula_rows_per_s"] = static_cast<double>(rows) / FormulaFloor(rows) * 1e9;
}

// Rated rows per second on one thread (one core): the frame built once per combination, each
// row the arithmetic of the recalculation.
void BM_CatalogueRate(benchmark::State& state) {
    CatalogueWorld& w = World();
    CatalogueRater rater(*w.plan);
    RunAgainstFloor(state, FormulaFloor(w.rows), [&] {
        double sum = 0;
        for (const uint64_t item : w.items)
            rater.RateItem(item, [&](const CatalogueRow& row) { sum += row.rating; });
        return sum;
    });
    Report(state, w.rows);
}
BENCHMARK(BM_CatalogueRate)->Unit(benchmark::kMillisecond);

// The same rows rated and written as CSV lines, as the batch's threads make them.
void BM_CatalogueRateAndCsv(benchmark::State& state) {
    CatalogueWorld& w = World();
    CatalogueRater rater(*w.plan);
    std::string text;
    CatalogueRowWriter writer(CatalogueFormat::Csv);
    RunAgainstFloor(state, FormulaFloor(w.rows), [&] {
        size_t bytes = 0;
        for (const uint64_t item : w.items) {
            text.clear();
            writer.AppendItem(rater, item, text);
            bytes += text.size();
        }
        return bytes;
    });
    Report(state, w.rows);
}
BENCHMARK(BM_CatalogueRateAndCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
