// The window on the x100 dataset, shown and loaded, for the benchmarks of user events.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"
#include "settings/MemorySettingsStore.h"

namespace daz::bench {

struct BenchWindow {
    BenchWindow() : clock(DateTime{2026, 12, 12, 9, 0, 0}) {
        store.WriteText("HintsAddedPanel", "DoneIt");
        window = std::make_unique<gui::MainWindow>(DataDir(), store, clock);
        window->interactive = false;
        window->resize(1600, 1000);
        window->show();
        while (window->form().lifecycle().loading() && !window->form().lifecycle().quitRequested())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Kept in a static, so it would be destroyed after the Qt application: the process exit
    // frees it instead.
    ~BenchWindow() { static_cast<void>(window.release()); }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    MemorySettingsStore store;
    FixedClock clock;
    std::unique_ptr<gui::MainWindow> window;
};

}  // namespace daz::bench
