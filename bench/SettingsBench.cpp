// The developer settings panel on the x100 dataset: the Uf matrices of the largest window system
// rebuilt after a write into the window data (the lookup index is rebuilt with them), on their
// own and as "Refresh" to the synced widgets; and a calculation grid edit to the redrawn label.
// Floors: one pass over the window data lines (what any rebuild of the index must read), and
// the bare recalculation of the product. A write appends to the section, and the lookup index
// takes appended lines in place; a section edit replaces the section and rebuilds the index.
#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>

#include "BenchSupport.h"
#include "BenchWindow.h"
#include "app/ProductChoice.h"
#include "calc/UfMatrix.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"
#include "settings/MemorySettingsStore.h"

namespace daz::bench {
namespace {

// The window with the settings panel open on the window system with the most combinations.
struct PanelWindow {
    PanelWindow() {
        gui::MainWindow* window = loaded.window.get();
        MainForm& form = window->form();
        window->Sync(form.OpenDeveloperSettings());
        size_t most = 0;
        for (const SystemBlock& b : form.dataset().Get<SystemTable>().blocks) {
            if (b.type != "Casement")
                continue;
            const size_t outer = SectionCodes(b.listLines[0]).size();
            const size_t vent = SectionCodes(b.listLines[1]).size();
            const size_t transom = SectionCodes(b.listLines[2]).size();
            const size_t cells = outer * (vent + 1) + transom * vent;
            if (cells > most) {
                most = cells;
                system = b.name;
            }
        }
        ProductChoice c;
        c.type = "Casement";
        c.system = system;
        c.showAll = true;
        ApplyProductChoice(form, c);
        window->Sync(FormChanges::All());
    }
    BenchWindow loaded;
    std::string system;
};

PanelWindow& ThePanel() {
    static PanelWindow w;
    return w;
}

double WindowDataPassFloor(const MainForm& form) {
    return NanosPerCall([&] {
        size_t commas = 0;
        for (const std::string_view line : form.dataset().Lines(Section::WindowData))
            commas += line.find(',');
        benchmark::DoNotOptimize(commas);
    });
}

void BM_SettingsUfMatricesAfterWrite(benchmark::State& state) {
    MainForm& form = ThePanel().loaded.window->form();
    const std::string line = form.product().sections[0].Text() + "+BEAD,1.3,0.06";
    RunAgainstFloor(state, WindowDataPassFloor(form), [&] {
        form.datasetForTesting().AppendLine(Section::WindowData, line);  // drops the lookup index
        form.developer().UpdateUfValues(form.dataset(), form.product().systems.Text(),
                                        form.product().sections[3].Text(), {});
        return form.developer().frameData().Grid(UfGrid::OuterVent).RowCount();
    });
    state.counters["cells"] = static_cast<double>(
        form.developer().frameData().Grid(UfGrid::OuterVent).RowCount() *
            form.developer().frameData().Grid(UfGrid::OuterVent).ColumnCount() +
        form.developer().frameData().Grid(UfGrid::TransomVent).RowCount() *
            form.developer().frameData().Grid(UfGrid::TransomVent).ColumnCount());
}
BENCHMARK(BM_SettingsUfMatricesAfterWrite)->Unit(benchmark::kMillisecond);

// The same after the window data were replaced as a whole (the section editor), which rebuilds
// the lookup index from all its lines; the copy of the lines is outside the timing.
void BM_SettingsUfMatricesAfterSectionEdit(benchmark::State& state) {
    MainForm& form = ThePanel().loaded.window->form();
    const LineList lines = form.dataset().Lines(Section::WindowData).ToList();
    double total = 0;
    for (auto _ : state) {
        LineList copy = lines;
        const auto start = std::chrono::steady_clock::now();
        form.datasetForTesting().SetLines(Section::WindowData, std::move(copy));
        form.developer().UpdateUfValues(form.dataset(), form.product().systems.Text(),
                                        form.product().sections[3].Text(), {});
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    const double floor = WindowDataPassFloor(form);
    const double perIteration = total / static_cast<double>(state.iterations());
    state.counters["timed_ms"] = perIteration / 1e6;
    state.counters["floor_ms"] = floor / 1e6;
    state.counters["x_floor"] = perIteration / floor;
}
BENCHMARK(BM_SettingsUfMatricesAfterSectionEdit)->Unit(benchmark::kMillisecond);

// The same through the section editor's own handler, from the text the user edited: the text
// split into the section, the product's frames looked up again, then the matrices. Two texts
// take turns (the second repeats the last line), so every edit is a change.
void BM_SettingsUfMatricesAfterSectionText(benchmark::State& state) {
    MainForm& form = ThePanel().loaded.window->form();
    std::string texts[2];
    for (const std::string_view line : form.dataset().Lines(Section::WindowData))
        texts[0].append(line).push_back('\n');
    texts[1] = texts[0] + std::string(form.dataset().Lines(Section::WindowData).back()) + "\n";
    size_t next = 0;
    RunAgainstFloor(state, WindowDataPassFloor(form), [&] {
        next = 1 - next;
        form.SectionTextChange(Section::WindowData, texts[next]);
        form.developer().UpdateUfValues(form.dataset(), form.product().systems.Text(),
                                        form.product().sections[3].Text(), {});
        return form.developer().frameData().Grid(UfGrid::OuterVent).RowCount();
    });
}
BENCHMARK(BM_SettingsUfMatricesAfterSectionText)->Unit(benchmark::kMillisecond);

void BM_SettingsRefreshToWidgets(benchmark::State& state) {
    gui::MainWindow& w = *ThePanel().loaded.window;
    MainForm& form = w.form();
    RunAgainstFloor(state, WindowDataPassFloor(form), [&] {
        w.Sync(form.UfBoxChange(UfBox::OuterUf, "1.3"));
        w.Sync(form.RefreshFrameData());
        return 0;
    });
}
BENCHMARK(BM_SettingsRefreshToWidgets)->Unit(benchmark::kMillisecond);

void BM_SettingsCalcGridEdit(benchmark::State& state) {
    gui::MainWindow& w = *ThePanel().loaded.window;
    MainForm& form = w.form();
    const double floor = NanosPerCall([&] { form.calcForTesting().Recalculate(); });
    bool high = false;
    RunAgainstFloor(state, floor, [&] {
        high = !high;
        w.Sync(form.CalcGridEdit(2, 2, high ? "2.9" : "1.4"));
        return 0;
    });
}
BENCHMARK(BM_SettingsCalcGridEdit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
