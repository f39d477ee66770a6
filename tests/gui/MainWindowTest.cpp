// The real window on the sample dataset: the load, choices made through the widgets, what the
// form and the label then show, the three answers of the save prompt and the marker files.
#include "gui/main/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "WindowFixture.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "core/Clock.h"
#include "core/DataFolders.h"
#include "core/Fields.h"
#include "core/PlatformFiles.h"
#include "core/Utf8Path.h"
#include "dataset/UserDataFolder.h"
#include "gui/dialogs/GlassDialog.h"
#include "gui/print/PrintCommands.h"
#include "gui/screens/LabelPanel.h"
#include "gui/screens/PictureView.h"
#include "output/SchemeLabel.h"
#include "qt/Artwork.h"
#include "qt/QtCanvas.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using gui::MainWindow;

class MainWindowTest : public WindowFixture {};

TEST_F(MainWindowTest, ChoicesThroughTheWidgetsRateTheProduct) {
    auto w = Start();
    MainForm& form = w->form();
    ASSERT_TRUE(form.lifecycle().datasetLoaded());
    EXPECT_EQ(w->windowTitle().toStdString(), form.Caption());

    auto* types = Find<QListWidget>(*w, "typeList");
    auto* systems = Find<QListWidget>(*w, "systemList");
    ASSERT_TRUE(types && systems);
    QAbstractItemModelTester typeModel(types->model());
    QAbstractItemModelTester systemModel(systems->model());
    EXPECT_EQ(types->currentItem()->text().toStdString(), "Casement");

    // A user picks "Top Swing", its last system and the last outer frame.
    const auto topSwing = types->findItems("Top Swing", Qt::MatchExactly);
    ASSERT_EQ(topSwing.size(), 1);
    types->setCurrentItem(topSwing[0]);
    EXPECT_EQ(form.product().types.Text(), "Top Swing");
    systems->setCurrentRow(systems->count() - 1);
    EXPECT_EQ(form.product().systems.index, systems->count() - 1);
    auto* outer = Find<QComboBox>(*w, "sectionList0");
    ASSERT_NE(outer, nullptr);
    outer->setCurrentIndex(outer->count() - 1);
    EXPECT_EQ(form.product().sections[0].index, outer->count() - 1);
    EXPECT_EQ(outer->currentText().toStdString(), StripMarker(form.product().sections[0].Text()));

    // The label shows the form's rating; the method buttons follow the type.
    EXPECT_EQ(form.outputs().labelState().LabelRating, form.calc().State().storedRating);
    auto* en = Find<QRadioButton>(*w, "methodEN14351");
    ASSERT_NE(en, nullptr);
    EXPECT_TRUE(en->isEnabled());
    QTest::mouseClick(en, Qt::LeftButton);
    EXPECT_EQ(form.calc().State().method, UMethod::EN14351);
    types->setCurrentItem(types->findItems("Patio", Qt::MatchExactly).at(0));
    EXPECT_FALSE(en->isEnabled());
    EXPECT_EQ(form.calc().State().method, UMethod::DocL);
    EXPECT_EQ(form.screens().menu[1], "DSER Report");
}

TEST_F(MainWindowTest, SavePromptAnswers) {
    for (const auto given :
         {MainHost::Answer::Cancel, MainHost::Answer::No, MainHost::Answer::Yes}) {
        auto w = Start();
        ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
        w->form().developer().MarkDataChanged();
        answer = given;
        questions.clear();
        const bool closed = w->close();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(closed, given != MainHost::Answer::Cancel);
        EXPECT_EQ(w->isVisible(), given == MainHost::Answer::Cancel);
        const bool saved = dir.Read("DAZ.DAT").find("\r\n0043\r\n") != std::string::npos;
        EXPECT_EQ(saved, given == MainHost::Answer::Yes);
    }
}

TEST_F(MainWindowTest, MissingDatasetSaysSoAndCloses) {
    fs::remove(dir.path() / "DAZ.DAT");
    auto w = Start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error: " + MissingDatasetMessage());
    // The window closes itself on the next turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
}

TEST_F(MainWindowTest, MarkerFiles) {
    dir.Write("DO_NOT_COPY_THIS_FILE.TXT", "");
    {
        auto w = Start();
        EXPECT_TRUE(w->form().lifecycle().developerMode());
        EXPECT_EQ(w->form().screens().menu.back(), "Settings");
    }
    dir.Write("FORCE_CLOSE.TXT", "");
    MainWindow forced(dir.path(), store, clock);
    EXPECT_TRUE(forced.form().lifecycle().quitRequested());
    forced.form().developer().MarkDataChanged();
    EXPECT_TRUE(forced.close());  // no prompt
    EXPECT_TRUE(questions.empty());
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// "Save Label" writes the scheme label as a bitmap where the user chose, adds the extension,
// remembers the folder, and says so when the file cannot be written (nothing half-written).
TEST_F(MainWindowTest, SaveLabelWritesABitmapAndRemembersTheFolder) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    bool about = false;
    w->form().MenuEntryClick(3, &about);  // the label screen shows the scheme label
    w->Sync(FormChanges::All());
    QString offered;
    dialogs.saveFileName = [&](const QString&, const QString& folder, const QString&) {
        offered = folder;
        return QString::fromStdString((dir.path() / "label").string());
    };
    w->Sync(w->form().SystemChange(0));  // "Ventra 70" rates A with the start-up glass
    ASSERT_EQ(ProductBand(w->form()), "A");
    w->SaveSchemeLabel();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(dir.Read("label.bmp").substr(0, 2), "BM");
    EXPECT_EQ(store.ReadText("LastLabelFolder", ""), dir.path().string());

    dialogs.saveFileName = [&](const QString&, const QString& folder, const QString&) {
        offered = folder;
        return QString::fromStdString((dir.path() / "taken.bmp").string());
    };
    fs::create_directories(dir.path() / "taken.bmp");  // a folder in the file's place
    w->SaveSchemeLabel();
    EXPECT_EQ(offered.toStdString(), dir.path().string());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not saved"), std::string::npos) << errors[0];

    // A product banded outside A to C has no scheme label: the one kept from the product before
    // is neither saved nor printed.
    const auto noSchemeLabel = [&] {
        const std::string band = ProductBand(w->form());
        return !band.empty() && band >= "D";
    };
    for (size_t i = 0; i < w->form().product().systems.items.size() && !noSchemeLabel(); ++i)
        w->Sync(w->form().SystemChange(static_cast<int>(i)));
    ASSERT_TRUE(noSchemeLabel()) << "the sample has a system banded D to G";
    // The screen says why in the label's place, with no empty picture area under it.
    auto* label = w->findChild<gui::LabelPanel*>();
    ASSERT_NE(label, nullptr);
    bool told = false;
    for (auto* caption : label->findChildren<QLabel*>()) {
        if (caption->isVisibleTo(label) && caption->text().contains("Not available"))
            told = caption->text().contains(
                QString::fromStdString("this product is band " + ProductBand(w->form())));
    }
    EXPECT_TRUE(told);
    int pictureAreas = 0;
    for (auto* scroll : label->findChildren<QScrollArea*>()) {
        if (qobject_cast<gui::PictureView*>(scroll->widget()) != nullptr &&
            scroll->widget()->accessibleName() == "Scheme label") {
            EXPECT_FALSE(scroll->isVisibleTo(label));
            ++pictureAreas;
        }
    }
    EXPECT_EQ(pictureAreas, 1);
    fs::remove_all(dir.path() / "taken.bmp");
    w->SaveSchemeLabel();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Save Label: Scheme Label: Not available");
    EXPECT_FALSE(fs::exists(dir.path() / "taken.bmp"));
    bool asked = false;
    dialogs.choosePrinter = [&](QPrinter&) { return asked = true; };
    w->printing().Print(gui::PrintedPage::SchemeLabel);
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// A product without a rating gets no stationery label: "Not available", and no printer is asked
// for.
TEST_F(MainWindowTest, StationeryLabelOfAProductWithoutARatingIsRefused) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    w->Sync(w->form().SelectGlassLine("4/16/4 No Ug,Lumisol,,0.66"));
    ASSERT_EQ(w->form().calc().State().storedRating, kNotAvailable);
    bool asked = false;
    dialogs.choosePrinter = [&](QPrinter&) { return asked = true; };
    w->PrintStationeryLabel();
    EXPECT_FALSE(asked);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Print Label: Not available: the product is not rated because the glass has no "
              "centre-pane U value");

    // The result says the same, with no U value; an export asks for no file name.
    EXPECT_EQ(Find<QLabel>(*w, "result")->text(),
              "DAZ: Not available\nthe glass has no centre-pane U value");
    bool named = false;
    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        named = true;
        return QString();
    };
    w->printing().Export(gui::ExportedFile::Report, FileKind::Pdf);
    EXPECT_FALSE(named);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1],
              "Export DAZ Report: Not available: the product is not rated because the glass has no "
              "centre-pane U value");
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// The grid's scroll bar copies its groove from a picture: it looks exactly as the style draws it,
// at the top, the middle and the end, and paints all of itself.
TEST_F(MainWindowTest, GlassGridScrollBarDrawsAsItsStyle) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    auto* grid = Find<QTableView>(*w, "glassGrid");
    ASSERT_NE(grid, nullptr);
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->autoFillBackground());
    QStyle* own = bar->style();
    for (const int value : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        const QImage drawn = bar->grab().toImage();
        bar->setStyle(QApplication::style());
        const QImage byStyle = bar->grab().toImage();
        bar->setStyle(own);
        EXPECT_EQ(drawn, byStyle) << value;
        EXPECT_EQ(bar->grab().toImage(), drawn) << value;  // the kept groove again
    }
}

// Clicking a row makes its glass the current one: the label shows that row's rating. A header
// click sorts; a supplier tab filters.
TEST_F(MainWindowTest, GlassGridRowsHeadersAndSupplierTabs) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    w->Sync(form.SystemChange(0));
    auto* grid = Find<QTableView>(*w, "glassGrid");
    ASSERT_NE(grid, nullptr);
    QAbstractItemModelTester tester(grid->model());
    ASSERT_GT(grid->model()->rowCount(), 3);

    // The third row, as a user clicks it.
    grid->scrollToTop();
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.glass().grid().row, 3);
    EXPECT_EQ(form.glass().specText(), FieldAt(form.glass().grid().workingLines[2], 0));
    const std::string band = grid->model()->index(2, 6).data().toString().toStdString();
    EXPECT_EQ(band, ProductBand(form));
    EXPECT_EQ(form.outputs().labelState().LabelRating, form.calc().State().storedRating);

    // Sorting by thickness keeps the chosen glass chosen.
    const std::string chosen = form.glass().grid().CurrentLine();
    grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(form.glass().grid().sortTag, 9);
    EXPECT_EQ(form.glass().grid().CurrentLine(), chosen);

    // The Regs column shows the chosen row's building-regulation verdict, the product's.
    const int row = form.glass().grid().row - 1;
    EXPECT_EQ(grid->model()->index(row, 9).data().toString().toStdString(),
              VerdictKey(ProductCompliance(ComplianceInputsOf(form)).verdict));

    // "All Glass" shows every dataset line.
    auto* tabs = Find<QTabBar>(*w, "supplierTabs");
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == "All Glass")
            emit tabs->tabBarClicked(i);
    }
    EXPECT_EQ(form.glass().grid().supplierChoice.Text(), "All Glass");
    EXPECT_EQ(grid->model()->rowCount(),
              static_cast<int>(form.dataset().Lines(Section::GlassFull).size()));
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// A single door with "Full Panel": the panel grid lists every panel; choosing one rates the door
// with that panel's U value.
TEST_F(MainWindowTest, DoorPanelGridChoosesThePanel) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    MainForm& form = w->form();
    auto* types = Find<QListWidget>(*w, "typeList");
    ASSERT_NE(types, nullptr);
    types->setCurrentItem(types->findItems("Hinge Door Single", Qt::MatchExactly).at(0));
    w->Sync(form.InfillChange(Infill::FullPanel));
    auto* panels = Find<QTableView>(*w, "panelGrid");
    ASSERT_NE(panels, nullptr);
    QAbstractItemModelTester tester(panels->model());
    ASSERT_GT(panels->model()->rowCount(), 3);
    const double before = form.calc().State().storedRating;
    panels->setCurrentIndex(panels->model()->index(3, 0));
    EXPECT_EQ(form.glass().panels().row, 4);
    const std::string panel = std::string(form.dataset().Lines(Section::Panel)[3]) + ",";
    EXPECT_EQ(form.calc().State().geometry.panelU, ReadNumber(FieldAt(panel, 3), 0));
    EXPECT_NE(form.calc().State().storedRating, before);
    // The grid's own band for that panel is the door's band now.
    EXPECT_EQ(panels->model()->index(3, 5).data().toString().toStdString(), ProductBand(form));
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

constexpr fs::perms kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// A unit added through the real dialog is written at once to `userFolder`, shown under "User
// Glass" as the current glass, and is there again after a restart of the window.
class UserGlassTest : public MainWindowTest {
  protected:
    // The dataset and rule packs moved into a program folder nobody may write, and the window's
    // folders decided on it as at start-up; the program folder's write bits come back at the end.
    fs::path InstallForEveryUser() {
        const fs::path program = dir.path() / "program";
        fs::create_directory(program);
        fs::rename(dir.path() / "DAZ.DAT", program / "DAZ.DAT");
        fs::rename(dir.path() / "rules", program / "rules");
        fs::permissions(program, kWriteBits, fs::perm_options::remove);
        lockedProgram_ = program;
        DataFolderFacts facts;
        facts.programFolder = program;
        facts.perUserFolder = dir.path() / "user";
        facts.programWritable = platform::IsWritableFolder(program);
        folders = DecideDataFolders(facts);
        EXPECT_EQ(folders->kind, DataFolders::Kind::PerUser);
        EXPECT_TRUE(PrepareUserFolder(*folders).copied);
        return program;
    }
    void TearDown() override {
        if (!lockedProgram_.empty())
            fs::permissions(lockedProgram_, kWriteBits, fs::perm_options::add);
    }

    void AddGlassAndRestart(const fs::path& userFolder) {
        const std::string record = "4/X/4  Test Unit,Example Glass,1.1,0.62,,";  // no cavity
        {
            auto w = Start();
            ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
            w->prepareGlassDialog = [](gui::GlassDialog& dialog) {
                QTimer::singleShot(0, &dialog, [&dialog] {
                    QTest::keyClicks(dialog.findChild<QLineEdit*>("EditSpecClean"), "Test Unit");
                    QTest::keyClicks(dialog.findChild<QLineEdit*>("EditSupplier"), "Example Glass");
                    QTest::keyClicks(dialog.findChild<QLineEdit*>("EditCP"), "1.1");
                    QTest::keyClicks(dialog.findChild<QLineEdit*>("Memog"), "62");
                    QTest::mouseClick(dialog.findChild<QPushButton*>("BtnSave"), Qt::LeftButton);
                    if (dialog.isVisible())
                        dialog.done(QDialog::Rejected);
                });
            };
            w->AddGlass();
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
            MainForm& form = w->form();
            EXPECT_EQ(form.glass().grid().supplierChoice.Text(), "User Glass");
            EXPECT_EQ(form.glass().grid().CurrentLine(), record);
            EXPECT_EQ(form.glass().supplierText(), "Example Glass");
            std::ifstream in(userFolder / "UserGlass1.DAT", std::ios::binary);
            const std::string written(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(written.find(record), std::string::npos);  // before the window closes
        }
        auto again = Start();
        ASSERT_TRUE(again->form().lifecycle().datasetLoaded());
        again->Sync(again->form().SupplierChange(0));
        EXPECT_EQ(again->form().glass().grid().workingLines, LineList{record});
    }

  private:
    fs::path lockedProgram_;
};

TEST_F(UserGlassTest, AddedThroughTheDialogSurvivesARestart) {
    AddGlassAndRestart(dir.path());
}

// Installed for every user: the program folder (dataset and rule packs as the package puts them)
// cannot be written, so the dataset is copied to the user's folder, the unit goes there, and the
// program folder is left as it was.
TEST_F(UserGlassTest, ReadOnlyProgramFolderKeepsTheUnitInTheUsersFolder) {
    const fs::path program = InstallForEveryUser();
    AddGlassAndRestart(folders->user);
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 2);
}

// The About box names the folders in use, so a user can find the dataset and the user glass.
TEST_F(UserGlassTest, AboutBoxNamesTheFoldersInUse) {
    InstallForEveryUser();
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    auto* folderLabel = w->findChild<QLabel*>("dataFolders");
    ASSERT_NE(folderLabel, nullptr);
    const std::string text = folderLabel->text().toStdString();
    EXPECT_NE(text.find("User data folder: " + PathToUtf8(folders->user)), std::string::npos)
        << text;
    EXPECT_NE(text.find("Program folder: " + PathToUtf8(folders->program)), std::string::npos)
        << text;
}

// The scheme label picture is kept while what it shows stays the same, and drawn again, as a
// fresh drawing of the product, when it changes.
TEST_F(MainWindowTest, SchemeLabelIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    bool about = false;
    w->form().MenuEntryClick(3, &about);
    w->Sync(w->form().SystemChange(0));
    auto* panel = w->findChild<gui::LabelPanel*>();
    ASSERT_NE(panel, nullptr);
    const QImage first = panel->SchemeLabelImage();
    ASSERT_FALSE(first.isNull());
    w->Sync(FormChanges::All());
    EXPECT_EQ(panel->SchemeLabelImage().cacheKey(), first.cacheKey());

    const std::string firstSystem =
        SchemeLabelTextsOf(w->form(), w->form().settings()).systemCaption;
    const auto otherLabel = [&] {
        const std::string band = ProductBand(w->form());
        return !band.empty() && band <= "C" &&
               SchemeLabelTextsOf(w->form(), w->form().settings()).systemCaption != firstSystem;
    };
    for (size_t i = 1; i < w->form().product().systems.items.size() && !otherLabel(); ++i)
        w->Sync(w->form().SystemChange(static_cast<int>(i)));
    ASSERT_TRUE(otherLabel()) << "the sample has a second system banded A to C";
    const CalcState& s = w->form().calc().State();
    ImageCanvas fresh(kSchemeLabelWidth, kSchemeLabelHeight);
    DrawSchemeLabel(fresh, s.storedRating, s.solarGain,
                    SchemeLabelTextsOf(w->form(), w->form().settings()));
    EXPECT_NE(panel->SchemeLabelImage(), first);
    EXPECT_EQ(panel->SchemeLabelImage(), fresh.TakeImage());

    // The maker mark shows the manufacturer's logo once one is set.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const fs::path logoFile = dir.path() / "logo.png";
    ASSERT_TRUE(logo.save(QString::fromStdString(logoFile.string())));
    ASSERT_TRUE(UseManufacturerLogo(logoFile));
    w->Sync(FormChanges::All());
    ImageCanvas withLogo(kSchemeLabelWidth, kSchemeLabelHeight);
    DrawSchemeLabel(withLogo, s.storedRating, s.solarGain,
                    SchemeLabelTextsOf(w->form(), w->form().settings()));
    UseManufacturerLogo({});
    EXPECT_EQ(panel->SchemeLabelImage(), withLogo.TakeImage());
}

// Off the label screen the scheme label is drawn only when it is asked for (printed or saved):
// it is then the current product's, whichever products came before.
TEST_F(MainWindowTest, SchemeLabelAskedForOffTheLabelScreenIsTheCurrentProducts) {
    auto w = Start();
    ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
    ASSERT_FALSE(w->form().screens().labelFillsWindow);
    auto* panel = w->findChild<gui::LabelPanel*>();
    ASSERT_NE(panel, nullptr);
    int labelled = 0;
    for (size_t i = 0; i < w->form().product().systems.items.size(); ++i) {
        w->Sync(w->form().SystemChange(static_cast<int>(i)));
        const std::string band = ProductBand(w->form());
        if (!ProductRated(w->form()) || band.empty() || band > "C") {
            EXPECT_TRUE(panel->SchemeLabelImage().isNull()) << i;
            continue;
        }
        const CalcState& s = w->form().calc().State();
        ImageCanvas fresh(kSchemeLabelWidth, kSchemeLabelHeight);
        DrawSchemeLabel(fresh, s.storedRating, s.solarGain,
                        SchemeLabelTextsOf(w->form(), w->form().settings()));
        EXPECT_EQ(panel->SchemeLabelImage(), fresh.TakeImage()) << i;
        ++labelled;
    }
    EXPECT_GE(labelled, 2) << "the sample has two systems banded A to C";
}

}  // namespace
}  // namespace daz
