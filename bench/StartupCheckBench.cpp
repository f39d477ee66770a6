// The window's start-up on the x100 dataset with the update check against a local server that
// answers at once ("Verified Current"), beside the same start-up without the check.
#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <memory>

#include "../tests/qt/LocalHttpServer.h"
#include "BenchSupport.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"
#include "gui/main/OnlineServices.h"
#include "settings/MemorySettingsStore.h"

namespace daz::bench {
namespace {

// Milliseconds from the window's construction to its first load done.
double StartMs(bool check, const std::string& index) {
    MemorySettingsStore store;
    store.WriteText("HintsAddedPanel", "DoneIt");
    store.WriteText("UpdateIndex", index);
    const FixedClock clock(DateTime{2026, 12, 12, 9, 0, 0});
    const auto start = std::chrono::steady_clock::now();
    auto window = std::make_unique<gui::MainWindow>(DataDir(), store, clock);
    window->interactive = false;
    if (check)
        window->EnableOnlineServices();
    window->resize(1600, 1000);
    window->show();
    while (window->form().lifecycle().loading() && !window->form().lifecycle().quitRequested())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (check && !window->online()->service().checkRan)
        throw std::runtime_error("the start-up did not check");
    return ms;
}

void BM_StartWithUpdateCheck(benchmark::State& state) {
    testing::LocalHttpServer server;
    server.Serve("/index", {200, "DAZ.DAT\t1\tx\r\nDAZ.7Z\t1\tx\r\n", {}, 0, false});
    const std::string index = server.Url("/index");
    double floorMs = 0;
    for (int i = 0; i < 3; ++i)
        floorMs += StartMs(false, index) / 3;
    double total = 0;
    for (auto _ : state) {
        const double ms = StartMs(true, index);
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["no_check_ms"] = floorMs;
    state.counters["x_floor"] = total / static_cast<double>(state.iterations()) / floorMs;
}
BENCHMARK(BM_StartWithUpdateCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace daz::bench
