// "Rate Order List..." over the real window's form: the File menu entry, a schedule opened with
// the file dialog answered, the grid with a row that could not be rated, the summary and verdict,
// the work changed, and the result exported.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ScriptedDialogs.h"
#include "core/Clock.h"
#include "gui/main/MainWindow.h"
#include "gui/order/OrderListDialog.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// The window itself is started only to load the dataset and to check the menu entry; the dialog is
// then built directly on the window's form, with every file dialog answered by the scripted
// lambdas instead of a person.
TEST(OrderListWindow, OpensRatesShowsAndExports) {
    testing::TempFolder dir;
    fs::copy_file(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", dir.path() / "DAZ.DAT");
    fs::copy(fs::path(DAZ_SAMPLE_DATA_DIR) / "rules", dir.path() / "rules");
    // Five lines: the quoted reference keeps its comma, and Hall has a width of 0 so that one row
    // fails rating while the others are rated.
    std::ofstream(dir.path() / "job.csv")
        << "reference,quantity,width_mm,height_mm,type,system,coupler_psi,coupler_length_m\n"
           "\"Kitchen, left\",2,1230,1480,Casement,Ventra 70,,\n"
           "Lounge,1,2400,1200,Casement,Ventra 70,0.04,1.2\n"
           "Hall,1,0,1200,Casement,Ventra 70,,\n"
           "Patio,1,2400,2100,Patio,Glidemaster 65,,\n"
           "Front door,1,1000,2100,Hinge Door Single,Ventra Door,,\n";
    MemorySettingsStore store;
    store.WriteText("HintsAddedPanel", "DoneIt");
    // A fixed clock makes "today", the default date the verdict depends on, the same on every run.
    const FixedClock clock(DateTime{2026, 12, 12, 9, 0, 0});
    gui::ScriptedDialogs dialogs;
    gui::MainWindow window(dir.path(), store, clock, &dialogs);
    window.show();
    // The wait polls for up to five seconds and only expects, so a slow load still reaches the
    // hard dataset check on the next line, which stops the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.form().lifecycle().loading(); }, 5000));
    ASSERT_TRUE(window.form().lifecycle().datasetLoaded());

    bool menuHasIt = false;
    // The compared text includes the ampersand of the menu mnemonic.
    for (QAction* action : window.findChildren<QAction*>())
        menuHasIt = menuHasIt || action->text() == "Rate &Order List...";
    EXPECT_TRUE(menuHasIt);

    gui::OrderListDialog dialog(window.form(), dialogs, &window);
    dialogs.openFileName = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir.path() / "job.csv").string());
    };
    ASSERT_TRUE(dialog.OpenSchedule());
    // Opening a schedule with a bad row shows no message; the failure is reported in the grid
    // instead.
    EXPECT_TRUE(dialogs.told.empty());
    dialog.show();
    QAbstractItemModel* model = dialog.grid()->model();
    ASSERT_EQ(model->rowCount(), 5);
    // Column 1 holds the reference, so this checks that the quoted CSV field was read whole.
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "Kitchen, left");
    // Row 2 is Hall; the last column holds its rating or the reason it was not rated.
    const QString hall = model->data(model->index(2, model->columnCount() - 1)).toString();
    EXPECT_TRUE(hall.startsWith("Not rated: width_mm must be above 0")) << hall.toStdString();
    // A foreground colour is set only to mark the row that was not rated.
    EXPECT_TRUE(model->data(model->index(2, 0), Qt::ForegroundRole).isValid());
    // Hall is left out: 2 + 1 + 1 + 1 = 5 pieces on 4 lines, not 6 pieces on 5.
    EXPECT_TRUE(dialog.SummaryText().startsWith("5 pieces on 4 lines"))
        << dialog.SummaryText().toStdString();

    auto* work = dialog.findChild<QComboBox*>("orderWork");
    ASSERT_NE(work, nullptr);
    work->setCurrentIndex(1);
    const QString verdict = dialog.findChild<QLabel*>("orderVerdict")->text();
    EXPECT_TRUE(verdict.contains("new dwellings")) << verdict.toStdString();
    // Both dates are given (today by default), so the new-dwelling pack judges the job.
    EXPECT_FALSE(verdict.contains("not judged")) << verdict.toStdString();

    if (const char* shot = std::getenv("DAZ_ORDER_SCREENSHOT"))
        dialog.grab().save(shot);

    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir.path() / "rated").string());  // no extension given
    };
    EXPECT_TRUE(dialog.ExportResult());
    // The export adds the missing .csv to the chosen name.
    EXPECT_TRUE(fs::exists(dir.path() / "rated.csv"));
    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir.path() / "job.pdf").string());
    };
    EXPECT_TRUE(dialog.ExportReport());
    // More than 1000 bytes shows that a real report was written, not an empty file.
    EXPECT_GT(fs::file_size(dir.path() / "job.pdf"), 1000u);
    // The streamed message is only evaluated when the check fails, so front() is read only when
    // something was told.
    EXPECT_TRUE(dialogs.told.empty()) << dialogs.told.front();
}

}  // namespace
}  // namespace daz
