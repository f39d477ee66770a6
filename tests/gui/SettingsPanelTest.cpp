// The developer settings panel in the real window: opened in developer mode, a Uf box edited and
// written, the rating following at once, and the close prompt's answer deciding what DAZ.DAT
// holds. Also the section editors, the calculation grid and the doors tab through their widgets.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "WindowFixture.h"
#include "app/ProductChoice.h"
#include "core/AtomicFile.h"
#include "gui/settings/SettingsPanel.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// Open() returns the window with the panel showing and a product chosen; Type replaces a box's
// text keystroke by keystroke; Saved reads the dataset file back from disk.
class SettingsPanelTest : public WindowFixture {
  protected:
    // Developer mode, the panel opened with Ctrl+F8 and a casement of the sample chosen.
    std::unique_ptr<gui::MainWindow> Open() {
        // The empty marker is written before Start so the window sees it while starting; the check
        // below expects developer mode to follow from it.
        dir.Write("DO_NOT_COPY_THIS_FILE.TXT", "");
        auto w = Start();
        EXPECT_TRUE(w->form().lifecycle().developerMode());
        // Key clicks go to the active window, so the test waits until the window manager has
        // really activated it before sending Ctrl+F8.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F8, Qt::ControlModifier);
        EXPECT_TRUE(w->form().screens().settingsOpen);
        EXPECT_TRUE(w->settingsPanel()->isVisible());
        ProductChoice c;
        c.type = "Casement";
        c.system = "Ventra 70";
        c.sections[0] = "VN101";
        c.sections[1] = "VN201";
        c.sections[2] = "VN301";
        c.sections[3] = "VNB28";
        // An empty optional means the choice was applied; a value would be the reason it was
        // refused.
        EXPECT_FALSE(ApplyProductChoice(w->form(), c).has_value());
        // ApplyProductChoice changes only the form; Sync pushes every part of the new state out to
        // the widgets.
        w->Sync(FormChanges::All());
        return w;
    }

    // Selecting all and deleting first makes the typed text replace the old value instead of being
    // added to it, and keyClicks fires the edit's change handling once per character.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // A missing or unreadable file reads as an empty string, so comparisons fail cleanly instead
    // of throwing.
    std::string Saved() const { return ReadFileBytes(dir.path() / "DAZ.DAT").value_or(""); }
};

TEST_F(SettingsPanelTest, WriteUfRatesAtOnceAndTheClosePromptDecidesTheFile) {
    // Each pass copies the sample over the file again, so the Yes pass does not start from what
    // the No pass left behind; overwrite_existing is needed because SetUp already put a copy
    // there.
    for (const auto given : {MainHost::Answer::No, MainHost::Answer::Yes}) {
        fs::copy_file(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", dir.path() / "DAZ.DAT",
                      fs::copy_options::overwrite_existing);
        const std::string before = Saved();
        auto w = Open();
        MainForm& form = w->form();
        const double rating = form.outputs().labelState().LabelRating;

        auto* width = Find<QLineEdit>(*w, "Memo6");
        auto* add = Find<QPushButton>(*w, "ButtonAdd");
        ASSERT_TRUE(width && add);
        EXPECT_EQ(width->text(), "60.1");
        EXPECT_FALSE(add->isVisible());
        // Typing marks the box as unsaved with a cyan base and shows Add; clicking Add writes the
        // value, and the box returns to white.
        Type(width, "102");
        EXPECT_EQ(width->palette().color(QPalette::Base), QColor(128, 255, 255));
        ASSERT_TRUE(add->isVisible());
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_NE(form.outputs().labelState().LabelRating, rating);
        EXPECT_EQ(form.calc().State().records[0].widthMm, 102);
        EXPECT_EQ(width->palette().color(QPalette::Base), QColor(Qt::white));
        // The window data editor shows the new line once it is in view.
        auto* windowData = Find<QPlainTextEdit>(*w, "Memo1");
        ASSERT_NE(windowData, nullptr);
        w->settingsPanel()->Tabs()->setCurrentWidget(windowData);
        // The 102 mm width appears in the data line as 0.102.
        EXPECT_TRUE(windowData->toPlainText().endsWith("VN101+VNB28,1.21,0.102"));

        // The fixture's askYesNoCancel hands `answer` to the close prompt; clearing `questions`
        // makes sure the only question counted is that prompt.
        answer = given;
        questions.clear();
        EXPECT_TRUE(w->close());
        ASSERT_EQ(questions.size(), 1u);
        // rfind with position 0 can only match at the start, so this checks that the question
        // starts with the text.
        EXPECT_EQ(questions[0].rfind("Do you wish to save new thermal data?", 0), 0u);
        if (given == MainHost::Answer::No) {
            EXPECT_EQ(Saved(), before);
        } else {
            // The file uses CRLF line ends, so "\r\n" on both sides proves the line was stored
            // whole.
            EXPECT_NE(Saved().find("\r\nVN101+VNB28,1.21,0.102\r\n"), std::string::npos);
        }
        EXPECT_TRUE(errors.empty());
    }
}

// "7o" is not a number, so Add refuses: the error names the box and quotes its text, and the
// window data and the changed flag stay as they were.
TEST_F(SettingsPanelTest, RefusedWriteSaysWhyAndAppendsNothing) {
    auto w = Open();
    const LineList windowData = w->form().dataset().Lines(Section::WindowData).ToList();
    Type(Find<QLineEdit>(*w, "Memo9"), "7o");
    QTest::mouseClick(Find<QPushButton>(*w, "ButtonAdd"), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the vent frame width box holds \"7o\""), std::string::npos);
    EXPECT_EQ(w->form().dataset().Lines(Section::WindowData), windowData);
    EXPECT_FALSE(w->form().developer().thermalDataChanged());
    answer = MainHost::Answer::Cancel;
    // A prompt answered Cancel would keep the window open, so a close that succeeds also shows
    // that no prompt was put up.
    EXPECT_TRUE(w->close());  // nothing to save: no prompt
    EXPECT_TRUE(questions.empty());
}

TEST_F(SettingsPanelTest, MatricesCalculationGridAndSectionEditors) {
    auto w = Open();
    MainForm& form = w->form();
    auto* opening = Find<QTableView>(*w, "StringGrid1");
    ASSERT_NE(opening, nullptr);
    // The tester watches the grid's model for as long as it lives and reports any inconsistent
    // signal or index.
    QAbstractItemModelTester tester(opening->model());
    EXPECT_EQ(opening->model()->index(1, 1).data().toString(), "1.36");
    // Clicking row 2, column 3 of the opening matrix picks VN202 as the second section.
    const QRect cell = opening->visualRect(opening->model()->index(2, 3));
    QTest::mouseClick(opening->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.product().sections[1].Text(), "VN202");

    // A grid edit with text that is no number changes nothing; a number recalculates.
    auto* grid = Find<QTableView>(*w, "DrawGrid1");
    ASSERT_NE(grid, nullptr);
    QAbstractItemModelTester gridTester(grid->model());
    const double rating = form.outputs().labelState().LabelRating;
    // Text that does not parse is rejected, so the rating stays exactly equal.
    grid->model()->setData(grid->model()->index(2, 2), "abc");
    EXPECT_EQ(form.outputs().labelState().LabelRating, rating);
    grid->model()->setData(grid->model()->index(2, 2), "3.1");
    EXPECT_EQ(grid->model()->index(2, 2).data().toString(), "3.1");
    EXPECT_NE(form.outputs().labelState().LabelRating, rating);

    // Typed section text reaches the dataset when the save asks for it.
    auto* spacers = Find<QPlainTextEdit>(*w, "MemoSpacer");
    ASSERT_NE(spacers, nullptr);
    w->settingsPanel()->Tabs()->setCurrentWidget(spacers);
    spacers->appendPlainText("Test Bar,Tester,0.031");
    // The save reads the edited text into the dataset, writes the file and clears the
    // thermal-changed flag.
    QTest::mouseClick(Find<QPushButton>(*w, "SaveButton"), Qt::LeftButton);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form.dataset().Lines(Section::Spacer).back(), "Test Bar,Tester,0.031");
    EXPECT_NE(Saved().find("\r\nTest Bar,Tester,0.031\r\n"), std::string::npos);
    EXPECT_FALSE(form.developer().thermalDataChanged());
    auto* version = Find<QPlainTextEdit>(*w, "MemoVersion");
    ASSERT_NE(version, nullptr);
    w->settingsPanel()->Tabs()->setCurrentWidget(version);
    // The sample's version is 0042; after the save it reads 0043 with the fixed clock's date.
    EXPECT_TRUE(version->toPlainText().contains("\n0043\n12/12/2026"));

    // Enter in a code line writes it into the system block and rebuilds the matrices.
    auto* transoms = Find<QLineEdit>(*w, "Memo16");
    ASSERT_NE(transoms, nullptr);
    // The keystrokes go after the codes the line already holds, and Return commits them.
    QTest::keyClicks(transoms, ",VN309");
    QTest::keyClick(transoms, Qt::Key_Return);
    // The transom codes are kept three lines after frameData().systemLine in the system block.
    EXPECT_EQ(
        form.dataset().Lines(
            Section::System)[static_cast<size_t>(form.developer().frameData().systemLine) + 3],
        "VN301,VN301F,VN302,VN303,VN303F,VN309");
    auto* mullions = Find<QTableView>(*w, "StringGrid2");
    // Once the matrices are rebuilt, the new code appears as the last row of the mullion grid.
    EXPECT_EQ(mullions->model()->index(mullions->model()->rowCount() - 1, 0).data().toString(),
              "VN309");

    QTest::mouseClick(Find<QPushButton>(*w, "CloseSettingsX"), Qt::LeftButton);
    EXPECT_FALSE(form.screens().settingsOpen);
    EXPECT_FALSE(w->settingsPanel()->isVisible());
}

// A door product hides the Windows tab and shows Doors; Button20 fills the grid from the product's
// door data, and Button21 calculates using the grid as edited.
TEST_F(SettingsPanelTest, DoorsTab) {
    auto w = Open();
    ProductChoice c;
    c.type = "Hinge Door Single";
    c.system = "Ventra Door";
    ASSERT_FALSE(ApplyProductChoice(w->form(), c).has_value());
    w->Sync(FormChanges::All());
    QTabWidget* tabs = w->settingsPanel()->Tabs();
    EXPECT_FALSE(tabs->isTabVisible(0));  // "Windows"
    EXPECT_TRUE(tabs->isTabVisible(1));   // "Doors"
    auto* grid = Find<QTableView>(*w, "StringGrid4");
    ASSERT_NE(grid, nullptr);
    QAbstractItemModelTester tester(grid->model());
    QTest::mouseClick(Find<QPushButton>(*w, "Button20"), Qt::LeftButton);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString().toStdString(),
              w->form().product().doorGrid.uf[0]);
    // A width of 95 is entered in row 1, column 2, and the calculation that follows takes it as
    // the first record's width.
    grid->model()->setData(grid->model()->index(1, 2), "95");
    QTest::mouseClick(Find<QPushButton>(*w, "Button21"), Qt::LeftButton);
    EXPECT_EQ(w->form().calc().State().records[0].widthMm, 95);
    EXPECT_EQ(Find<QLineEdit>(*w, "EditDSER")->text().toStdString(),
              w->form().product().doorResult.dser);
}

}  // namespace
}  // namespace daz
