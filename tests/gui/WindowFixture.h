// The real window on a copy of the sample dataset, with its dialogs answered by the test: errors
// and questions are recorded, the save prompt gets `answer` and a confirmation `confirm`; other
// message boxes land in `dialogs.told` and other dialogs are cancelled unless a test answers them.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {

// Waits for the first load, which starts on the first timer tick after the window shows, to end
// (or for `stop`, say an error box, to come first): as long as a busy machine needs, since the
// wait ends as soon as the load does. True when the load has ended.
inline bool WaitForLoad(gui::MainWindow& window, const std::function<bool()>& stop = {}) {
    return QTest::qWaitFor([&] { return !window.form().lifecycle().loading() || (stop && stop()); },
                           30000) &&
           !window.form().lifecycle().loading();
}

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(std::filesystem::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT",
                                   dir.path() / "DAZ.DAT");
        // The rule packs beside the dataset, as the build puts them beside the program.
        std::filesystem::copy(std::filesystem::path(DAZ_SAMPLE_DATA_DIR) / "rules",
                              dir.path() / "rules");
        store.WriteText("HintsAddedPanel", "DoneIt");  // starts with the casement
    }

    // The window shown and its first load done; `online` with the update services, `prepare`
    // run before it shows.
    std::unique_ptr<gui::MainWindow> Start(
        bool online = false, const std::function<void(gui::MainWindow&)>& prepare = {}) {
        dialogs.tell = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            (icon == QMessageBox::Critical ? errors : dialogs.told)
                .push_back((title + ": " + text).toStdString());
        };
        dialogs.askYesNoCancel = [this](const QString&, const QString& text) {
            questions.push_back(text.toStdString());
            return answer;
        };
        dialogs.askYesNo = [this](const QString&, const QString& text) {
            questions.push_back(text.toStdString());
            return confirm;
        };
        auto window = std::make_unique<gui::MainWindow>(
            folders ? *folders : SingleDataFolder(dir.path()), store, clock, &dialogs);
        if (online)
            window->EnableOnlineServices();
        if (prepare)
            prepare(*window);
        window->resize(1600, 1000);
        window->show();
        WaitForLoad(*window, [this] { return !errors.empty(); });
        return window;
    }

    template <typename T>
    static T* Find(gui::MainWindow& w, const char* name) {
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    testing::TempFolder dir;
    std::optional<DataFolders> folders;  // set: the window's folders; unset: `dir` for everything
    gui::ScriptedDialogs dialogs;
    MemorySettingsStore store;
    FixedClock clock{DateTime{2026, 12, 12, 9, 0, 0}};
    std::vector<std::string> errors, questions;
    MainHost::Answer answer = MainHost::Answer::Cancel;
    bool confirm = true;  // the answer to a Yes/No confirmation
};

}  // namespace daz
