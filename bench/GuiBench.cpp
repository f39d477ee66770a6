// The window on the x100 dataset: a cold start of the program to its first painted window, beside
// the same program showing an empty window; and single user events end to end (handler, label,
// scheme label and report drawn again) beside the bare recalculation of the same product.
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <array>
#include <ctime>
#include <filesystem>

#include "BenchSupport.h"
#include "BenchWindow.h"
#include "calc/GlassRow.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"
#include "settings/MemorySettingsStore.h"

namespace daz::bench {
namespace {

// Milliseconds of one run of the program with `args`, its settings in a throw-away file.
double RunProgramMs(const QStringList& args) {
    static QTemporaryDir settings;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DAZ_SETTINGS_FILE", settings.filePath("settings.ini"));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(DAZ_PROGRAM, args);
    process.waitForFinished(60000);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_ColdStart(benchmark::State& state) {
    const QString data = QString::fromStdString(DataDir().string());
    double floorMs = 0;
    for (int i = 0; i < 3; ++i)
        floorMs += RunProgramMs({"--empty-window"}) / 3;
    double total = 0;
    for (auto _ : state) {
        const double ms = RunProgramMs({"--data-dir", data, "--quit-when-ready"});
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double perRun = total / static_cast<double>(state.iterations());
    state.counters["empty_window_ms"] = floorMs;
    state.counters["x_floor"] = perRun / floorMs;
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Processor time of the calling thread so far, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// RunAgainstFloor for one user event a call, with the worst event's time and its own processor
// time (which others' work on a shared machine does not swell) as counters.
template <typename Body>
void RunEvents(benchmark::State& state, double floorNanos, Body&& body) {
    double worstMs = 0;
    double worstCpuMs = 0;
    RunAgainstFloor(state, floorNanos, [&] {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        auto result = body();
        worstCpuMs = std::max(worstCpuMs, ThreadCpuMs() - cpuStart);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        return result;
    });
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_cpu_ms"] = worstCpuMs;
}

// The window loaded once for the event benchmarks.
BenchWindow& TheWindow() {
    static BenchWindow w;
    return w;
}

double RecalculateFloor() {
    MainForm& form = TheWindow().window->form();
    return NanosPerCall([&] { form.calcForTesting().Recalculate(); });
}

void BM_EventSystemChange(benchmark::State& state) {
    gui::MainWindow& w = *TheWindow().window;
    MainForm& form = w.form();
    const int systems = static_cast<int>(form.product().systems.items.size());
    int next = 0;
    RunEvents(state, RecalculateFloor(), [&] {
        next = (next + 1) % std::max(systems, 1);
        w.Sync(form.SystemChange(next));
        return 0;
    });
}
BENCHMARK(BM_EventSystemChange)->Unit(benchmark::kMillisecond);

void BM_EventSectionChange(benchmark::State& state) {
    gui::MainWindow& w = *TheWindow().window;
    MainForm& form = w.form();
    const int sections = static_cast<int>(form.product().sections[1].items.size());
    int next = 0;
    RunEvents(state, RecalculateFloor(), [&] {
        next = (next + 1) % std::max(sections, 1);
        w.Sync(form.SectionChange(1, next));
        return 0;
    });
}
BENCHMARK(BM_EventSectionChange)->Unit(benchmark::kMillisecond);

void BM_EventMethodChange(benchmark::State& state) {
    gui::MainWindow& w = *TheWindow().window;
    MainForm& form = w.form();
    bool docL = false;
    RunEvents(state, RecalculateFloor(), [&] {
        docL = !docL;
        w.Sync(form.MethodChange(docL ? UMethod::DocL : UMethod::BR443));
        return 0;
    });
}
BENCHMARK(BM_EventMethodChange)->Unit(benchmark::kMillisecond);

// The glass grid with every glass of the x100 dataset ("All Glass"), 40 rows high.
gui::MainWindow& GridWindow() {
    gui::MainWindow& w = *TheWindow().window;
    MainForm& form = w.form();
    if (form.glass().grid().supplierChoice.Text() != "All Glass") {
        w.Sync(form.GlassClick("All Glass"));
        QTableView* grid = w.findChild<QTableView*>("glassGrid");
        grid->setFixedHeight(40 * 18 + grid->horizontalHeader()->height() + 4);
        QCoreApplication::processEvents();
    }
    return w;
}

// Floor: rating the same 40 rows bare.
double FortyRowsFloor() {
    MainForm& form = GridWindow().form();
    const LineList rows(form.glass().grid().workingLines.begin(),
                        form.glass().grid().workingLines.begin() + 40);
    const auto inputs = ReadGlassRowInputs(rows);
    const SpacerPsi spacer = ReadSpacerPsi(form.product().spacers.Text());
    return NanosPerCall([&] {
        GlassRowRater rater(form.calc().State(), spacer, false);
        for (const auto& input : inputs)
            benchmark::DoNotOptimize(rater.Rate(input));
    });
}

void BM_GridScreenRepaint(benchmark::State& state) {
    gui::MainWindow& w = GridWindow();
    QTableView* grid = w.findChild<QTableView*>("glassGrid");
    RunAgainstFloor(state, FortyRowsFloor(), [&] {
        grid->viewport()->repaint();
        return 0;
    });
    state.counters["rows"] = static_cast<double>(w.form().glass().grid().workingLines.size());
}
BENCHMARK(BM_GridScreenRepaint)->Unit(benchmark::kMillisecond);

// An event's changes synced to the widgets and the window painted, as a user sees it.
void SyncAndPaint(gui::MainWindow& w, const FormChanges& changes) {
    w.Sync(changes);
    w.repaint();
}

// A click on the next row of the whole glass list ("All Glass"), with the paint.
void BM_EventGlassRowClick(benchmark::State& state) {
    gui::MainWindow& w = GridWindow();
    MainForm& form = w.form();
    const int rows = static_cast<int>(form.glass().grid().workingLines.size());
    int next = 0;
    RunEvents(state, RecalculateFloor(), [&] {
        next = next % std::max(rows, 1) + 1;
        SyncAndPaint(w, form.GlassRowClick(next));
        return 0;
    });
}
BENCHMARK(BM_EventGlassRowClick)->Unit(benchmark::kMillisecond);

// One list's next entry on every event (`change` of its index), with the paint.
template <class Change>
void CycleListWithPaint(benchmark::State& state, const ListChoice& list, Change change) {
    gui::MainWindow& w = GridWindow();
    const int count = std::max(static_cast<int>(list.items.size()), 1);
    int next = 0;
    RunEvents(state, RecalculateFloor(), [&] {
        next = (next + 1) % count;
        SyncAndPaint(w, change(next));
        return 0;
    });
}

void BM_EventSpacerChange(benchmark::State& state) {
    MainForm& form = GridWindow().form();
    CycleListWithPaint(state, form.product().spacers,
                       [&](int next) { return form.SpacerChange(next); });
}
BENCHMARK(BM_EventSpacerChange)->Unit(benchmark::kMillisecond);

void BM_EventTypeChange(benchmark::State& state) {
    MainForm& form = GridWindow().form();
    CycleListWithPaint(state, form.product().types,
                       [&](int next) { return form.TypeChange(next); });
}
BENCHMARK(BM_EventTypeChange)->Unit(benchmark::kMillisecond);

// Between the first supplier and "All Glass" (21,606 rows on the x100 dataset), with the paint;
// the worst of the two is what a user waits for.
void BM_EventSupplierChange(benchmark::State& state) {
    gui::MainWindow& w = GridWindow();
    MainForm& form = w.form();
    const int all = static_cast<int>(form.glass().grid().supplierChoice.items.size()) - 1;
    bool toAll = false;
    double worstMs = 0;
    double worstCpuMs = 0;  // the event's own processor time, which others' work does not swell
    std::array<double, 2> cpuMs{};  // processor time to the first supplier and to "All Glass"
    std::array<int, 2> changes{};
    RunAgainstFloor(state, RecalculateFloor(), [&] {
        toAll = !toAll;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        SyncAndPaint(w, form.SupplierChange(toAll ? all : 1));
        const double cpu = ThreadCpuMs() - cpuStart;
        worstCpuMs = std::max(worstCpuMs, cpu);
        cpuMs[toAll ? 1 : 0] += cpu;
        ++changes[toAll ? 1 : 0];
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        return 0;
    });
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_cpu_ms"] = worstCpuMs;
    state.counters["to_all_cpu_ms"] = cpuMs[1] / std::max(changes[1], 1);
    state.counters["back_cpu_ms"] = cpuMs[0] / std::max(changes[0], 1);
}
BENCHMARK(BM_EventSupplierChange)->Unit(benchmark::kMillisecond);

// The first change to "All Glass" in a window just started, with the paint: before the window
// was idle (0), so the list is sorted then, or once the work it does when idle has run (1). The
// window has been drawn once after the load either way, as it is before a user can pick from it.
void BM_EventFirstAllGlass(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto started = std::make_unique<BenchWindow>();
        gui::MainWindow& w = *started->window;
        if (state.range(0) != 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        w.repaint();  // drawn without handling events: the work when idle stays to come
        MainForm& form = w.form();
        const int all = static_cast<int>(form.glass().grid().supplierChoice.items.size()) - 1;
        state.ResumeTiming();
        SyncAndPaint(w, form.SupplierChange(all));
        state.PauseTiming();
        started->window.reset();
        started.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventFirstAllGlass)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Scrolling the whole list a screen at a time; the worst frame is what a user would notice. On a
// shared machine a frame's time also holds the time others had the processor, so the frame's own
// processor time is reported beside it.
void BM_GridScrollWholeList(benchmark::State& state) {
    gui::MainWindow& w = GridWindow();
    QTableView* grid = w.findChild<QTableView*>("glassGrid");
    QScrollBar* bar = grid->verticalScrollBar();
    double worstMs = 0;
    double worstCpuMs = 0;
    int frames = 0;
    int late = 0;
    for (auto _ : state) {
        for (int value = bar->minimum(); value <= bar->maximum(); value += 40) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            bar->setValue(value);
            grid->viewport()->repaint();
            const double cpuMs = ThreadCpuMs() - cpuStart;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            worstMs = std::max(worstMs, ms);
            worstCpuMs = std::max(worstCpuMs, cpuMs);
            late += ms > 1000.0 / 60 ? 1 : 0;
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["worst_frame_cpu_ms"] = worstCpuMs;
    state.counters["frames_over_16.7ms"] = late;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GridScrollWholeList)->Unit(benchmark::kMillisecond)->Iterations(1);

// A header click on the whole list: sort, rows refreshed and rated, grid synced.
void BM_GridHeaderSort(benchmark::State& state) {
    gui::MainWindow& w = GridWindow();
    MainForm& form = w.form();
    const int columns[] = {0, 1, 2, 3, 4, 5, 6, 7};
    size_t next = 0;
    double worstMs = 0;
    double worstCpuMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        w.Sync(form.GlassHeaderClick(columns[next]));
        worstCpuMs = std::max(worstCpuMs, ThreadCpuMs() - cpuStart);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        next = (next + 1) % std::size(columns);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_cpu_ms"] = worstCpuMs;
}
BENCHMARK(BM_GridHeaderSort)->Unit(benchmark::kMillisecond);

// The parts of a header click: the form's sort (the list and each row's cells and results moved
// with their lines), rating again when the rows were not in step, and the grid synced.
void BM_GridSortParts(benchmark::State& state) {
    gui::MainWindow& w = GridWindow();
    MainForm& form = w.form();
    GlassGridContext ctx{form.calc().State(), form.dataset(), form.product().spacers.Text(), "",
                         "Casement"};
    double sortMs = 0, rateMs = 0, syncMs = 0;
    const int columns[] = {0, 1, 2, 3, 4, 5, 6, 7};
    size_t next = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        form.glass().SortByColumn(columns[next], ctx);
        auto t1 = std::chrono::steady_clock::now();
        if (!form.glass().grid().RowsInStep())
            form.glass().RateRows(ctx);
        auto t2 = std::chrono::steady_clock::now();
        FormChanges changes;
        changes.grid = true;
        w.Sync(changes);
        auto t3 = std::chrono::steady_clock::now();
        using ms = std::chrono::duration<double, std::milli>;
        sortMs += ms(t1 - t0).count();
        rateMs += ms(t2 - t1).count();
        syncMs += ms(t3 - t2).count();
        next = (next + 1) % std::size(columns);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sort"] = sortMs / n;
    state.counters["rate"] = rateMs / n;
    state.counters["sync"] = syncMs / n;
}
BENCHMARK(BM_GridSortParts)->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace
}  // namespace daz::bench
