// The window on the x100 dataset: a cold start of the program to its first painted window, beside
// the same program showing an empty window; and single user events end to end (handler, label,
// scheme label and report drawn again) beside the bare recalculation of the same product.
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "BenchSupport.h"
#include "app/MemorySettingsStore.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"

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

// The window on the x100 dataset, loaded once for the event benchmarks.
struct Window {
    Window() : clock(DateTime{2026, 12, 12, 9, 0, 0}) {
        store.WriteText("HintsAddedPanel", "DoneIt");
        window = std::make_unique<gui::MainWindow>(DataDir(), store, clock);
        window->interactive = false;
        window->resize(1600, 1000);
        window->show();
        while (window->form().loading && !window->form().quitRequested)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    MemorySettingsStore store;
    FixedClock clock;
    std::unique_ptr<gui::MainWindow> window;
};

Window& TheWindow() {
    static Window w;
    return w;
}

double RecalculateFloor() {
    MainForm& form = TheWindow().window->form();
    return NanosPerCall([&] { form.calc.Recalculate(); });
}

void BM_EventSystemChange(benchmark::State& state) {
    gui::MainWindow& w = *TheWindow().window;
    MainForm& form = w.form();
    const int systems = static_cast<int>(form.product.systems.items.size());
    int next = 0;
    RunAgainstFloor(state, RecalculateFloor(), [&] {
        next = (next + 1) % std::max(systems, 1);
        w.Sync(form.SystemChange(next));
        return 0;
    });
}
BENCHMARK(BM_EventSystemChange)->Unit(benchmark::kMillisecond);

void BM_EventSectionChange(benchmark::State& state) {
    gui::MainWindow& w = *TheWindow().window;
    MainForm& form = w.form();
    const int sections = static_cast<int>(form.product.sections[1].items.size());
    int next = 0;
    RunAgainstFloor(state, RecalculateFloor(), [&] {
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
    RunAgainstFloor(state, RecalculateFloor(), [&] {
        docL = !docL;
        w.Sync(form.MethodChange(docL ? UMethod::DocL : UMethod::BR443));
        return 0;
    });
}
BENCHMARK(BM_EventMethodChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
