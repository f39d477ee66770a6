// What the window tells about the documents it prints: the manufacturer details entered through
// their dialog (and on every document), the report each File command names, the method beside
// every U value, the confirmation before a glass is deleted, and the About box's simulation
// count once the dataset is loaded.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "WindowFixture.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "gui/about/AboutWindow.h"
#include "gui/dialogs/ManufacturerDialog.h"
#include "gui/glass/GlassPanel.h"
#include "gui/print/PrintCommands.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using Field = ManufacturerDetailsForm::Field;

class DocumentDetailsTest : public WindowFixture {
  protected:
    // The File menu's command whose text is `text`, or null.
    static QAction* FileCommand(gui::MainWindow& w, const QString& text) {
        for (QAction* top : w.menuBar()->actions()) {
            if (top->text() != "&File")
                continue;
            std::vector<QMenu*> menus{top->menu()};
            while (!menus.empty()) {
                QMenu* menu = menus.back();
                menus.pop_back();
                for (QAction* a : menu->actions()) {
                    if (a->text() == text)
                        return a;
                    if (a->menu())
                        menus.push_back(a->menu());
                }
            }
        }
        return nullptr;
    }

    static void Screenshot(QWidget& widget, const char* name) {
        const QString folder = qEnvironmentVariable("DAZ_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget.grab().save(folder + "/" + name);
    }
};

// File > "Manufacturer Details...": keyboard order and names, a text no document can print is
// refused naming its box, and what is stored reaches every document.
TEST_F(DocumentDetailsTest, ManufacturerDetailsReachEveryDocument) {
    store.WriteText("MAN", "Old Name");
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    QAction* command = FileCommand(*w, "Manufacturer &Details...");
    ASSERT_NE(command, nullptr);

    std::vector<std::string> refused;
    std::vector<std::string> visited;
    w->prepareManufacturerDialog = [&](gui::ManufacturerDialog& dialog) {
        dialogs.tell = [&](QMessageBox::Icon, const QString& title, const QString& text) {
            refused.push_back((title + ": " + text).toStdString());
        };
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(dialog.Box(Field::Name)->text(), "Old Name");
            EXPECT_EQ(dialog.Box(Field::Company)->accessibleName(), "Company line");
            EXPECT_EQ(dialog.LogoLabel()->text(), "Neutral logo");
            // The Tab key's order: the focus chain's widgets that take focus by Tab.
            QWidget* at = dialog.Box(Field::Name);
            do {
                if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && at->isEnabled())
                    visited.push_back(at->objectName().toStdString());
                at = at->nextInFocusChain();
            } while (at != dialog.Box(Field::Name) && visited.size() < 20);
            dialog.Box(Field::Name)->setText("Example Windows Ltd");
            dialog.Box(Field::Company)->setText("Example Windows Ltd, Leeds");
            dialog.Box(Field::Details)->setText(QString(90, 'x'));
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.Box(Field::Details));
            Screenshot(dialog, "manufacturer-details.png");
            dialog.Box(Field::Details)->setText("Tel 0113 496 0000");
            dialog.accept();
            if (dialog.isVisible())
                dialog.reject();
        });
    };
    command->trigger();

    EXPECT_EQ(visited, (std::vector<std::string>{"manufacturerName", "manufacturerCompany",
                                                 "manufacturerDetails", "chooseLogo", "neutralLogo",
                                                 "ok", "cancel"}));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind("Manufacturer Details: Details line: at most 80 characters", 0), 0u)
        << refused[0];
    EXPECT_EQ(store.ReadText("MAN", ""), "Example Windows Ltd");
    EXPECT_EQ(store.ReadText("COMPANY", ""), "Example Windows Ltd, Leeds");
    EXPECT_EQ(store.ReadText("SIM", ""), "Tel 0113 496 0000");

    MainForm& form = w->form();
    EXPECT_EQ(RatingLabelContextOf(form, form.settings()).manufacturer, "Example Windows Ltd");
    EXPECT_EQ(SchemeLabelTextsOf(form, form.settings()).company, "Example Windows Ltd, Leeds");
    const ReportRequest report =
        ReportRequestOf(form, form.settings(), form.reportNotes(),
                        ProductCompliance(ComplianceInputsOf(form)), false);
    EXPECT_EQ(report.manufacturer, "Example Windows Ltd");
    EXPECT_EQ(report.frameSupplier, "Example Windows Ltd, Leeds");
    EXPECT_EQ(PrintedLabelOf(form, form.settings()).manufacturerDetails, "Tel 0113 496 0000");

    // Cancel keeps what is stored.
    w->prepareManufacturerDialog = [](gui::ManufacturerDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.Box(Field::Name)->setText("Someone Else");
            dialog.reject();
        });
    };
    command->trigger();
    EXPECT_EQ(store.ReadText("MAN", ""), "Example Windows Ltd");
}

// The File menu names the report each command prints, and prints that one whichever report
// screen was viewed last; the name follows the product (DSER for a doorset).
TEST_F(DocumentDetailsTest, FileMenuPrintsTheReportItNames) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    w->Sync(form.TypeChange(0));  // Casement
    ASSERT_NE(FileCommand(*w, "Print DAZ &Report..."), nullptr);
    ASSERT_NE(FileCommand(*w, "Print &U Value Certificate..."), nullptr);
    EXPECT_NE(FileCommand(*w, "&U Value Certificate..."), nullptr);  // Export PDF

    w->Sync(form.TabChange(Screens::kUValueReport));  // the U value report viewed last
    ASSERT_TRUE(form.screens().uValueReport);
    EXPECT_FALSE(w->printing().ReportOf(gui::PrintedPage::Report).uValueReport);
    EXPECT_TRUE(w->printing().ReportOf(gui::PrintedPage::UValueReport).uValueReport);
    EXPECT_EQ(w->printing().ShownReport(), gui::PrintedPage::UValueReport);

    // The export offers the file under the report's own name.
    QString offered;
    dialogs.saveFileName = [&](const QString& title, const QString& path, const QString&) {
        offered = title + " | " + QFileInfo(path).fileName();
        return QString();
    };
    FileCommand(*w, "DAZ &Report...")->trigger();
    EXPECT_EQ(offered, "Export DAZ Report | Energy Rating Report.pdf");
    FileCommand(*w, "&U Value Certificate...")->trigger();
    EXPECT_EQ(offered, "Export U Value Certificate | U Value Certificate.pdf");

    // A doorset's energy rating report is the DSER report.
    for (size_t i = 0; i < form.product().types.items.size(); ++i) {
        if (form.product().types.items[i] == "Hinge Door Single")
            w->Sync(form.TypeChange(static_cast<int>(i)));
    }
    EXPECT_NE(FileCommand(*w, "Print DSER &Report..."), nullptr);
    EXPECT_EQ(FileCommand(*w, "Print DAZ &Report..."), nullptr);
    EXPECT_EQ(w->printing().PrintTitle(gui::PrintedPage::Report), "Print DSER Report");
}

// Every U value on the specification screen names its method: the result, the glass grid's U
// column (which follows a method change) and the door panels' BR443 column.
TEST_F(DocumentDetailsTest, UValuesOnScreenNameTheirMethod) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    w->Sync(form.TypeChange(0));
    auto* grid = Find<QTableView>(*w, "glassGrid");
    ASSERT_NE(grid, nullptr);
    const auto header = [grid] { return grid->model()->headerData(7, Qt::Horizontal).toString(); };
    const auto resultShows = [&w](const QString& text) {
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(text))
                return true;
        return false;
    };
    w->Sync(form.MethodChange(UMethod::EN14351));
    EXPECT_EQ(header(), "U Value*\n(EN 14351-1)");
    EXPECT_TRUE(resultShows("W/m²K (EN 14351-1)"));
    w->Sync(form.MethodChange(UMethod::BR443));
    EXPECT_EQ(header(), "U Value*\n(BR443)");
    EXPECT_TRUE(resultShows("W/m²K (BR443)"));
    const int line = form.glass().grid().row - 1;
    const QString shown = grid->model()->index(line, 7).data().toString();
    w->Sync(form.TypeChange(0));  // worked out again from the whole choice
    EXPECT_EQ(grid->model()->index(line, 7).data().toString(), shown);

    for (size_t i = 0; i < form.product().types.items.size(); ++i) {
        if (form.product().types.items[i] == "Hinge Door Single")
            w->Sync(form.TypeChange(static_cast<int>(i)));
    }
    w->Sync(form.InfillChange(Infill::FullPanel));
    auto* panels = Find<QTableView>(*w, "panelGrid");
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->model()->headerData(6, Qt::Horizontal).toString(), "U Value (BR443)");
    Screenshot(*w, "u-values-named.png");
}

// "Delete Glass" asks, naming the unit; No keeps it.
TEST_F(DocumentDetailsTest, DeleteGlassAsksFirst) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    const std::string unit = "4/16/4 Mine,Own Glass Co,1.1,0.62";
    w->Sync(form.SaveUserGlassRecord(unit, false));
    ASSERT_EQ(form.glass().grid().CurrentLine(), unit);
    auto* glass = w->findChild<gui::GlassPanel*>();
    ASSERT_NE(glass, nullptr);
    confirm = false;
    emit glass->deleteGlass();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Delete the glass unit 4/16/4 Mine (Own Glass Co)?");
    EXPECT_EQ(form.glass().grid().CurrentLine(), unit);
    confirm = true;
    emit glass->deleteGlass();
    EXPECT_EQ(std::count(form.glass().userGlass().begin(), form.glass().userGlass().end(), unit),
              0);
}

// The About box shows the dataset's simulation count: the count-up starts once the dataset is
// loaded (started with the window, it found no count and stopped at once, showing nothing).
TEST_F(DocumentDetailsTest, AboutBoxCountsUpToTheSimulations) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    auto* about = w->findChild<gui::AboutWindow*>();
    ASSERT_NE(about, nullptr);
    QString seen;
    QTimer::singleShot(0, about, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return about->SimulationsText() == "38004"; }, 10000));
        seen = about->SimulationsText();
        about->accept();
    });
    w->ShowAbout();
    EXPECT_EQ(seen, "38004");
}

}  // namespace
}  // namespace daz
