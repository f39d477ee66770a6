// An order list of 10,000 items rated at actual size on the sample and the x100 datasets: the
// whole run (the schedule read, the dataset read once, each distinct product built once, every
// item re-laid, judged and summed), and the re-laying alone, beside the bare rating formula over
// as many rows.
#include "BenchSupport.h"
#include "app/OrderRating.h"
#include "app/ProductChoice.h"
#include "app/SilentMainHost.h"
#include "calc/ActualSize.h"
#include "core/Clock.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "settings/MemorySettingsStore.h"

namespace daz::bench {
namespace {

constexpr size_t kItems = 10000;

const std::filesystem::path& SampleFolder() {
    static const std::filesystem::path folder = DAZ_SAMPLE_DATA_DIR;
    return folder;
}

// Ten thousand lines over eight products, every size different.
const std::string& Schedule() {
    static const std::string text = [] {
        const char* const products[] = {"Casement,Ventra 70",
                                        "Tilt Turn,Ventra 70",
                                        "Top Swing,Halcyon 60",
                                        "Vertical Slider,Ventra Slider",
                                        "BiFold,Foldline 70",
                                        "Patio,Glidemaster 65",
                                        "Hinge Door Single,Ventra Door",
                                        "Hinge Door Double,Ventra Door"};
        std::string s = "reference,quantity,width_mm,height_mm,type,system\n";
        for (size_t i = 0; i < kItems; ++i) {
            const size_t p = i % std::size(products);
            const bool door = p >= 4;
            const size_t w = (door ? 1800 : 600) + (i * 7) % 900;
            const size_t h = (door ? 2100 : 900) + (i * 11) % 600;
            s += "W" + std::to_string(i) + ",1," + std::to_string(w) + "," + std::to_string(h) +
                 "," + products[p] + "\n";
        }
        return s;
    }();
    return text;
}

double Floor() {
    static const double floor = RatingFormulaNanos(kItems);
    return floor;
}

// The whole list rated on the dataset of `folder` (the sample's rules judge it).
void RateOrderList(benchmark::State& state, const std::filesystem::path& folder) {
    const FixedClock clock(DateTime{2026, 12, 12, 9, 0, 0});
    const RulePackSet rules = LoadRulePacks(SampleFolder() / "rules");
    OrderJobOptions job;
    job.today = ToDateNumber(2026, 12, 12);
    RunAgainstFloor(state, Floor(), [&] {
        // A fresh rater each time, as one command run builds its products.
        OrderRater rater(folder, clock);
        const OrderResult result = rater.Rate(ReadScheduleCsv(Schedule()), job, rules);
        if (result.items.size() != kItems)
            throw std::runtime_error("order bench: not every item was rated");
        return result.job.areaM2;
    });
}

void BM_OrderList10000(benchmark::State& state) {
    RateOrderList(state, SampleFolder());
}
BENCHMARK(BM_OrderList10000)->Unit(benchmark::kMillisecond);

// The same list on the x100 dataset, where reading the file is a large part of a product's cost.
void BM_OrderList10000X100(benchmark::State& state) {
    RateOrderList(state, DataDir());
}
BENCHMARK(BM_OrderList10000X100)->Unit(benchmark::kMillisecond);

void BM_OrderItemsAtSize10000(benchmark::State& state) {
    const FixedClock clock(DateTime{2026, 12, 12, 9, 0, 0});
    MemorySettingsStore store;
    SilentMainHost host;
    MainForm form(SampleFolder(), store, clock, host);
    form.FormShow();
    form.LoadOnFirstTick();
    ProductChoice choice;
    choice.type = "Casement";
    choice.system = "Ventra 70";
    choice.glassLine = form.dataset().Lines(Section::GlassFull)[0];
    ApplyProductChoice(form, choice);
    const CalcState& s = form.calc().State();
    const double ug = ReadNumber(Trim(s.glassUgText), 0);
    const double psi = s.records[0].psi;
    RunAgainstFloor(state, Floor(), [&] {
        double sum = 0;
        for (size_t i = 0; i < kItems; ++i) {
            const double w = 600 + static_cast<double>((i * 7) % 900);
            const double h = 900 + static_cast<double>((i * 11) % 600);
            sum += RateAtSize(s, ug, psi, w, h).uValue;
        }
        return sum;
    });
}
BENCHMARK(BM_OrderItemsAtSize10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
