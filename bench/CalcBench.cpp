// The calculation on the x100 dataset: rating every glass row against the current frame, sorting
// the glass list by each key, and building the Uf matrices of the largest system; each beside a
// floor measured in the same run.
#include <algorithm>
#include <numeric>
#include <random>

#include "BenchSupport.h"
#include "calc/Calculation.h"
#include "calc/GlassRow.h"
#include "calc/Rating.h"
#include "calc/UfMatrix.h"
#include "core/Fields.h"
#include "dataset/DatasetFile.h"
#include "selection/GlassGrid.h"
#include "selection/ProductModel.h"

namespace daz::bench {
namespace {

struct World {
    Dataset dataset;
    Calculation calc;
    std::unique_ptr<ProductModel> model;
};

World& TheWorld() {
    static World* w = [] {
        auto* world = new World{*LoadDataset(DataDir()).dataset, {}, nullptr};
        world->model = std::make_unique<ProductModel>(world->dataset, world->calc);
        world->model->LoadSpacers();
        world->model->SelectGlass(world->dataset.Lines(Section::GlassFull).front());
        world->model->LoadTypes("Casement");
        return world;
    }();
    return *w;
}

// The floor: the bare rating formula once per glass line.
double RatingFloor(size_t rows) {
    static const double floor = RatingFormulaNanos(rows);
    return floor;
}

void BM_GlassRows(benchmark::State& state) {
    World& w = TheWorld();
    const LineList lines = w.dataset.Lines(Section::GlassFull).ToList();
    // The grid reads its rows once when the list changes; each repaint rates them all again.
    const std::vector<GlassRowInput> inputs = ReadGlassRowInputs(lines);
    const SpacerPsi spacer = ReadSpacerPsi(w.model->spacers.Text());
    RunAgainstFloor(state, RatingFloor(lines.size()), [&] {
        GlassRowRater rater(w.calc.State(), spacer);
        GlassRowResult row;
        size_t shown = 0;
        for (const auto& input : inputs) {
            if (rater.RateInto(input, row))
                shown += row.shownU.size() + row.shownBand.size() + row.shownPsi.size();
        }
        return shown;
    });
    state.counters["rows"] = static_cast<double>(lines.size());
}

// The same through the line texts, as a single row is rated (no cache).
void BM_GlassRowsFromText(benchmark::State& state) {
    World& w = TheWorld();
    const auto& lines = w.dataset.Lines(Section::GlassFull);
    const std::string spacer = w.model->spacers.Text();
    RunAgainstFloor(state, RatingFloor(lines.size()), [&] {
        size_t shown = 0;
        for (const auto& line : lines) {
            const auto row = RateGlassRow(w.calc.State(), line, spacer);
            shown += row ? row->shownU.size() : 0;
        }
        return shown;
    });
}
BENCHMARK(BM_GlassRowsFromText)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GlassRows)->Unit(benchmark::kMillisecond);

void BM_SortGlass(benchmark::State& state) {
    World& w = TheWorld();
    const int tag = static_cast<int>(state.range(0));
    const LineList lines = w.dataset.Lines(Section::GlassFull).ToList();
    GlassGridContext ctx{w.calc.State(), w.dataset, w.model->spacers.Text(), "", "Casement"};
    // Floor: sorting the same number of ready-made keys (the sorted lines' own texts).
    const LineList ready = SortGlassLines(lines, tag, ctx);
    std::vector<std::string> shuffled(ready.begin(), ready.end());
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(42));
    const double floor = NanosPerCall([&] {
        auto copy = shuffled;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    });
    RunAgainstFloor(state, floor, [&] { return SortGlassLines(lines, tag, ctx); });
}
BENCHMARK(BM_SortGlass)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond);

const SystemBlock& LargestWindowSystem(const Dataset& d) {
    const SystemBlock* best = nullptr;
    size_t bestSize = 0;
    for (const auto& b : d.Get<SystemTable>().blocks) {
        const size_t size =
            b.List(0).size() * b.List(1).size() * std::max<size_t>(1, b.List(2).size());
        if (!best || size > bestSize) {
            best = &b;
            bestSize = size;
        }
    }
    return *best;
}

void BM_UfMatrices(benchmark::State& state) {
    World& w = TheWorld();
    const SystemBlock& block = LargestWindowSystem(w.dataset);
    const auto& lines = w.dataset.Lines(Section::WindowData);
    // Floor: one plain pass over the window data bytes.
    const double floor = NanosPerCall([&] {
        size_t commas = 0;
        for (const auto& line : lines)
            commas += static_cast<size_t>(std::count(line.begin(), line.end(), ','));
        benchmark::DoNotOptimize(commas);
    });
    const std::vector<std::string> beads = block.List(3);
    const std::string bead = beads.empty() ? std::string() : beads.front();
    RunAgainstFloor(state, floor, [&] {
        // A new dataset revision each time would rebuild the index; the matrices use the cached
        // one, as the program does between edits.
        return BuildUfMatrices(w.dataset, block.name, bead);
    });
    state.counters["outer"] = static_cast<double>(block.List(0).size());
    state.counters["vent"] = static_cast<double>(block.List(1).size());
    state.counters["transom"] = static_cast<double>(block.List(2).size());
}
BENCHMARK(BM_UfMatrices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
