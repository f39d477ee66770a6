// Printing, preview and export from the real window, through a PDF printer in place of the
// printer the dialog would choose: the same drawing path as paper, read back with poppler.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ScriptedDialogs.h"
#include "WindowFixture.h"
#include "core/Clock.h"
#include "gui/dialogs/PrinterSetupDialog.h"
#include "gui/main/MainWindow.h"
#include "gui/print/PrintCommands.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using gui::ExportedFile;
using gui::PrintedPage;

std::optional<std::string> Poppler(const char* tool, QStringList args) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(path, args);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

class PrintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", dir.path() / "DAZ.DAT");
        store.WriteText("HintsAddedPanel", "DoneIt");
        store.WriteText("MAN", "Example Windows Ltd");
        dialogs.tell = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            (icon == QMessageBox::Critical ? errors : dialogs.told)
                .push_back((title + ": " + text).toStdString());
        };
        window = std::make_unique<gui::MainWindow>(dir.path(), store, clock, &dialogs);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(WaitForLoad(*window));
        ASSERT_TRUE(window->form().lifecycle().datasetLoaded());
        window->Sync(window->form().SystemChange(0));  // "Ventra 70": a scheme label band
    }

    // Prints `page` to a PDF file; the dialog offers A4 paper.
    fs::path PrintToPdf(PrintedPage page, const std::string& name) {
        const fs::path file = dir.path() / name;
        dialogs.choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(file.string()));
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        window->printing().Print(page);
        return file;
    }

    static std::string PageSize(const fs::path& pdf) {
        const auto info = Poppler("pdfinfo", {QString::fromStdString(pdf.string())});
        if (!info)
            return "";
        const size_t at = info->find("Page size:");
        return at == std::string::npos ? "" : info->substr(at, info->find('\n', at) - at);
    }

    // The left edge, in points, of the first word `word` on the page.
    static double WordLeft(const fs::path& pdf, const std::string& word) {
        const auto html =
            Poppler("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
        const size_t at = html ? html->find(">" + word + "<") : std::string::npos;
        if (at == std::string::npos)
            return -1;
        const size_t x = html->rfind("xMin=\"", at);
        return std::stod(html->substr(x + 6));
    }

    testing::TempFolder dir;
    MemorySettingsStore store;
    FixedClock clock{DateTime{2026, 12, 12, 9, 0, 0}};
    std::unique_ptr<gui::MainWindow> window;
    std::vector<std::string> errors;
    gui::ScriptedDialogs dialogs;
};

TEST_F(PrintingTest, ReportAndLabelsGoThroughThePrintDialog) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const fs::path report = PrintToPdf(PrintedPage::Report, "report.pdf");
    EXPECT_NE(PageSize(report).find("(A4)"), std::string::npos) << PageSize(report);
    const auto text = Poppler("pdftotext", {QString::fromStdString(report.string()), "-"});
    EXPECT_NE(text->find("VENTRA 70"), std::string::npos) << *text;

    // The stationery label and the calibration sheet switch the A4 paper to A5 ...
    EXPECT_NE(PageSize(PrintToPdf(PrintedPage::StationeryLabel, "l.pdf")).find("(A5)"),
              std::string::npos);
    EXPECT_NE(PageSize(PrintToPdf(PrintedPage::CalibrationSheet, "c.pdf")).find("(A5)"),
              std::string::npos);
    // ... unless the setting says to keep the printer's paper.
    store.WriteInteger("AutoA5", 0);
    EXPECT_NE(PageSize(PrintToPdf(PrintedPage::StationeryLabel, "l4.pdf")).find("(A4)"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(PrintToPdf(PrintedPage::SchemeLabel, "s.pdf")));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Margins of 32 mm left and 28 mm right move the label 2 mm (5.7 points) to the left; the
// calibration sheet, which they are measured on, stays where it is.
TEST_F(PrintingTest, MarginsMoveTheStationeryLabelButNotTheCalibrationSheet) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const double label = WordLeft(PrintToPdf(PrintedPage::StationeryLabel, "a.pdf"), "W/m²K");
    const double sheet = WordLeft(PrintToPdf(PrintedPage::CalibrationSheet, "c.pdf"), "Left");
    store.WriteInteger("MarginLeft", 32);
    store.WriteInteger("MarginRight", 28);
    const double moved = WordLeft(PrintToPdf(PrintedPage::StationeryLabel, "b.pdf"), "W/m²K");
    const double sheetAgain = WordLeft(PrintToPdf(PrintedPage::CalibrationSheet, "c2.pdf"), "Left");
    ASSERT_GT(label, 0);
    ASSERT_GT(sheet, 0);
    EXPECT_NEAR(label - moved, 2 * 72 / 25.4, 0.5);
    EXPECT_DOUBLE_EQ(sheet, sheetAgain);
}

TEST_F(PrintingTest, PreviewPaintsThePageAndNothingIsPrintedWithoutARating) {
    int pages = 0;
    dialogs.preview = [&](QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((dir.path() / "p.pdf").string()));
        paint(printer);
        ++pages;
    };
    window->printing().Preview(PrintedPage::Report);
    EXPECT_EQ(pages, 1);
    EXPECT_GT(fs::file_size(dir.path() / "p.pdf"), 1000u);

    window->Sync(window->form().SelectGlassLine("4/16/4 No Ug,Lumisol,,0.66"));
    bool asked = false;
    dialogs.choosePrinter = [&](QPrinter&) { return asked = true; };
    window->printing().Preview(PrintedPage::StationeryLabel);
    window->printing().Print(PrintedPage::StationeryLabel);
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(asked);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1],
              "Print Label: Not available: the product is not rated because the glass has no "
              "centre-pane U value");
}

// An export is written whole under the chosen name (the extension added when missing), in the
// folder the next export starts in; a file that cannot be written is said, and nothing is left.
TEST_F(PrintingTest, ExportWritesTheFileAndRemembersTheFolder) {
    QString offered;
    dialogs.saveFileName = [&](const QString&, const QString& path, const QString&) {
        offered = path;
        return QString::fromStdString((dir.path() / "label").string());
    };
    window->printing().Export(ExportedFile::RatingLabel, FileKind::Svg);
    ASSERT_TRUE(fs::exists(dir.path() / "label.svg"));
    EXPECT_EQ(store.ReadText("LastLabelFolder", ""), dir.path().string());
    window->printing().Export(ExportedFile::Report, FileKind::Pdf);
    EXPECT_TRUE(offered.startsWith(QString::fromStdString(dir.path().string())))
        << offered.toStdString();
    if (const auto info =
            Poppler("pdfinfo", {QString::fromStdString((dir.path() / "label.pdf").string())})) {
        EXPECT_NE(info->find("Author:          Example Windows Ltd"), std::string::npos) << *info;
    }

    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString((dir.path() / "missing" / "x.pdf").string());
    };
    window->printing().Export(ExportedFile::SchemeLabel, FileKind::Pdf);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The file was not written"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// The calibration dialog: typed margins and the A5 box are stored when it closes by Esc, and
// "Print Calibration Sheet" prints.
TEST_F(PrintingTest, CalibrationDialogStoresWhatWasTypedEvenOnEsc) {
    bool printed = false;
    dialogs.choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((dir.path() / "cal.pdf").string()));
        return printed = true;
    };
    dialogs.editPrinterMargins = [&](QWidget* parent, PrinterSetupForm& form) {
        gui::PrinterSetupDialog dialog(form, dialogs, parent);
        dialog.show();
        QLineEdit* left = dialog.MarginEdit(PrinterSetupForm::MarginBox::Left);
        EXPECT_EQ(left->text(), "30");
        EXPECT_EQ(dialog.CloseButton()->text(), "Cancel");
        EXPECT_FALSE(dialog.ResetButton()->isVisible());
        left->selectAll();
        QTest::keyClicks(left, "33");
        EXPECT_EQ(dialog.CloseButton()->text(), "OK");
        EXPECT_TRUE(dialog.ResetButton()->isVisible());
        dialog.AutoA5Box()->setChecked(false);
        QTest::mouseClick(dialog.PrintButton(), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    };
    window->printing().PrinterCalibration();
    EXPECT_TRUE(printed);
    EXPECT_EQ(store.ReadInteger("MarginLeft", 0), 33);
    EXPECT_EQ(store.ReadInteger("AutoA5", 1), 0);
}

// A margin the dialog cannot read is refused, naming its box, which gets the focus; the dialog
// stays open and nothing is stored until it reads. Every box says its unit.
TEST_F(PrintingTest, CalibrationDialogRefusesAMarginItCannotRead) {
    std::vector<std::string> said;
    dialogs.tell = [&](QMessageBox::Icon, const QString& title, const QString& text) {
        said.push_back((title + ": " + text).toStdString());
    };
    dialogs.editPrinterMargins = [&](QWidget* parent, PrinterSetupForm& form) {
        gui::PrinterSetupDialog dialog(form, dialogs, parent);
        dialog.show();
        int units = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            units += label->text() == "mm" ? 1 : 0;
        EXPECT_EQ(units, 4);
        EXPECT_EQ(dialog.MarginEdit(PrinterSetupForm::MarginBox::Left)->accessibleName(),
                  "Left margin (mm)");
        QLineEdit* left = dialog.MarginEdit(PrinterSetupForm::MarginBox::Left);
        left->selectAll();
        QTest::keyClicks(left, "2 8");
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), left);
        EXPECT_EQ(left->selectedText(), "2 8");
        if (const QString folder = qEnvironmentVariable("DAZ_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog.grab().save(folder + "/printer-calibration-refused.png");
        QTest::keyClicks(left, "28");
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    };
    window->printing().PrinterCalibration();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Printer Margins Calibration: Left margin: \"2 8\" is not a whole "
                            "number of millimetres from 0 to 60.",
                            0),
              0u)
        << said[0];
    EXPECT_EQ(store.ReadInteger("MarginLeft", 0), 28);
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// The manufacturer's logo: copied into the program folder, drawn on the scheme label's maker
// mark (and the report) until the neutral artwork is chosen again; a file that is not a picture
// changes nothing.
TEST_F(PrintingTest, ManufacturerLogoOnTheSchemeLabel) {
    const fs::path png = dir.path() / "mine.png";
    QImage red(50, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(png.string())));
    std::ofstream(dir.path() / "junk.png") << "not a picture";

    const auto redPixels = [&] {
        const auto file = SchemeLabelFile(
            SchemeLabelRequestOf(window->form(), window->form().settings()),
            ProductAboutOf(window->form(), window->form().settings()), FileKind::Png);
        EXPECT_TRUE(file.has_value());
        const QImage label = QImage::fromData(*file);
        int count = 0;
        for (int y = 700; y < 812; ++y)
            for (int x = 504; x < 644; ++x)
                count += label.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redPixels(), 0);

    QString chosen = QString::fromStdString((dir.path() / "junk.png").string());
    dialogs.openFileName = [&](const QString&, const QString&, const QString&) { return chosen; };
    window->printing().ChooseLogo();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The logo was not changed"), std::string::npos) << errors[0];
    EXPECT_EQ(store.ReadText("LogoFile", ""), "");

    chosen = QString::fromStdString(png.string());
    window->printing().ChooseLogo();
    EXPECT_EQ(store.ReadText("LogoFile", ""), "ManufacturerLogo.png");
    EXPECT_TRUE(fs::exists(dir.path() / "ManufacturerLogo.png"));
    // 50 x 40 fitted into the 140 x 112 mark: all of it red.
    EXPECT_EQ(redPixels(), 140 * 112);

    window->printing().RemoveLogo();
    EXPECT_EQ(redPixels(), 0);
    EXPECT_EQ(store.ReadText("LogoFile", ""), "");
}

}  // namespace
}  // namespace daz
