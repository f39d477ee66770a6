// "Export Catalogue..." from the real window's File menu, with the dialogs answered and the
// viewer replaced: the file is written under the chosen name and handed to the viewer.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "ScriptedDialogs.h"
#include "WindowFixture.h"
#include "core/Clock.h"
#include "gui/catalogue/CatalogueExportCommand.h"
#include "gui/main/MainWindow.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// Returns the first action anywhere under the window whose text matches exactly, ampersand
// mnemonic included, or nullptr when there is none, which the test then asserts against.
QAction* FindAction(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

TEST(CatalogueExportWindow, TheFileMenuWritesTheChosenPartAndOpensIt) {
    testing::TempFolder dir;
    // The window loads the sample dataset from this folder, so the export has real systems and
    // spacers to pick from and writes beside them.
    fs::copy_file(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", dir.path() / "DAZ.DAT");
    MemorySettingsStore store;
    store.WriteText("HintsAddedPanel", "DoneIt");
    const FixedClock clock(DateTime{2026, 12, 12, 9, 0, 0});
    gui::ScriptedDialogs dialogs;
    gui::MainWindow window(dir.path(), store, clock, &dialogs);
    window.show();
    ASSERT_TRUE(WaitForLoad(window));
    // The export must not start before the dataset has finished loading, or the choice lists would
    // be empty.
    ASSERT_TRUE(window.form().lifecycle().datasetLoaded());

    // Accepts the catalogue dialog with one system and one spacer; setting openWhenDone makes the
    // command pass the written file to openUrl.
    dialogs.editCatalogueChoices = [](CatalogueExportForm& f) {
        f.systems.SelectText("Halcyon 60");
        f.spacers.SelectText("Thermobar TS");
        f.openWhenDone = true;
        return true;
    };
    // The save picker answers "range" with no extension, so the command itself must add ".csv" to
    // give the path checked below.
    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir.path() / "range").string());  // no extension given
    };
    std::vector<QUrl> opened;
    dialogs.openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    std::vector<QString> messages;
    dialogs.tell = [&](QMessageBox::Icon, const QString&, const QString& text) {
        messages.push_back(text);
    };

    QAction* action = FindAction(&window, "Export &Catalogue...");
    ASSERT_NE(action, nullptr);
    // The checks follow at once, so the export, the write and the openUrl call have all finished
    // by the time trigger returns.
    action->trigger();

    const fs::path written = dir.path() / "range.csv";
    ASSERT_TRUE(fs::exists(written));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0].toLocalFile().toStdString()), written);
    EXPECT_TRUE(messages.empty());  // the opened file speaks for itself
    // rfind at position 0 is a prefix test: the file must begin with the "type,system," header.
    EXPECT_EQ(dir.Read("range.csv").rfind("type,system,", 0), 0u);
}

}  // namespace
}  // namespace daz
