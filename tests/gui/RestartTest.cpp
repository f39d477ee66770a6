// Closing the real window and starting it again on the same settings gives the product that was
// closed, in the widgets and in the figures: sections that have foam siblings, the first and the
// last glass row, the gasket tick, a spacer bar and a door panel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "WindowFixture.h"
#include "app/ProductOutputs.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {
namespace {

using gui::MainWindow;

// Each case starts a window, changes the product through its widgets, closes it, and compares the
// result with a second window started on the same settings store.
class RestartTest : public WindowFixture {
  protected:
    // What identifies the product and what the customer reads of it.
    static std::string ProductOf(MainWindow& w) {
        const MainForm& form = w.form();
        const CalcState& s = form.calc().State();
        // Everything is joined with " | " into one string, so a single comparison covers the whole
        // product and a mismatch prints all of it.
        std::string out =
            form.product().types.Text() + " | " + form.product().systems.Text() + " |";
        for (const auto& list : form.product().sections)
            out += " " + list.Text();
        out += " | " + form.glass().grid().CurrentLine() + " | " +
               FieldAt(form.product().spacers.Text(), 0) + " | gaskets " + s.gasketWidthText +
               " foam " + (form.product().withFoam ? "yes" : "no");
        // The infill and panel are added only when the panel choice is shown, as it is for doors.
        if (s.panelChoiceShown)
            out += " | infill " + std::to_string(static_cast<int>(s.infill)) + " panel " +
                   s.geometry.panelDescription;
        out += " | " + FormatGeneral(s.storedRating) + " " + ProductBand(form);
        return out;
    }

    static void PickType(MainWindow& w, const char* type, const char* system) {
        auto* types = Find<QListWidget>(w, "typeList");
        // The exact item text must be in each list; the type is set before the system.
        types->setCurrentItem(types->findItems(type, Qt::MatchExactly).at(0));
        auto* systems = Find<QListWidget>(w, "systemList");
        systems->setCurrentItem(systems->findItems(system, Qt::MatchExactly).at(0));
    }

    static void PickSection(MainWindow& w, int list, const char* code) {
        // The combos are named by their position, so list 0 is found as "sectionList0".
        auto* combo = Find<QComboBox>(w, QString("sectionList%1").arg(list).toUtf8().constData());
        const int index = combo->findText(code, Qt::MatchExactly);
        // A failed assertion here returns from this helper only, so the case then goes on and
        // fails later.
        ASSERT_GE(index, 0) << code;
        combo->setCurrentIndex(index);
    }

    static void PickRow(MainWindow& w, const char* grid, int row) {
        auto* view = Find<QTableView>(w, grid);
        // The row becomes current and the whole row is selected, as a click would do.
        view->selectionModel()->setCurrentIndex(
            view->model()->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    static int GlassRows(MainWindow& w) {
        return Find<QTableView>(w, "glassGrid")->model()->rowCount();
    }
};

TEST_F(RestartTest, TheWindowReopensOnTheProductItClosedOn) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> choose;
    };
    const Case cases[] = {
        {"sections with foam siblings",
         [](MainWindow& w) {
             PickType(w, "Casement", "Ventra 70");
             PickSection(w, 0, "VN101");
             PickSection(w, 1, "VN201");
             PickSection(w, 2, "VN301");
             EXPECT_FALSE(w.form().product().withFoam);
         }},
        {"first glass row, gasket tick",
         [](MainWindow& w) {
             // Row 3 is picked first, so that choosing row 0 is a real change of the current row.
             PickRow(w, "glassGrid", 3);
             PickRow(w, "glassGrid", 0);
             QTest::mouseClick(Find<QCheckBox>(w, "lowProfileGaskets"), Qt::LeftButton);
             // View row 0 is form row 1, because the form counts its rows from 1.
             EXPECT_EQ(w.form().glass().grid().row, 1);
             EXPECT_EQ(w.form().calc().State().gasketWidthText, "0");
         }},
        {"last glass row, another spacer bar",
         [](MainWindow& w) {
             PickRow(w, "glassGrid", GlassRows(w) - 1);
             auto* spacers = Find<QComboBox>(w, "spacerList");
             // Swapping between 0 and 1 changes the spacer, whichever one was current before.
             spacers->setCurrentIndex(spacers->currentIndex() == 0 ? 1 : 0);
             // The last view row, GlassRows − 1, is form row GlassRows.
             EXPECT_EQ(w.form().glass().grid().row, GlassRows(w));
             EXPECT_EQ(w.form().product().spacers.index, spacers->currentIndex());
         }},
        {"a door panel",
         [](MainWindow& w) {
             PickType(w, "Hinge Door Single", "Ventra Door");
             for (auto* button : w.findChildren<QRadioButton*>()) {
                 if (button->text() == "Full Panel")
                     QTest::mouseClick(button, Qt::LeftButton);
             }
             // Panel row 6 is the one described as "28 Cheviot-28".
             PickRow(w, "panelGrid", 6);
             EXPECT_EQ(w.form().calc().State().geometry.panelDescription, "28 Cheviot-28");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so one case's saved product cannot become the next case's
        // starting point.
        store = MemorySettingsStore();
        store.WriteText("HintsAddedPanel", "DoneIt");
        std::string closed;
        {
            // The first window is destroyed at the end of this block, before the second one is
            // started on the same store.
            auto w = Start();
            ASSERT_TRUE(w->form().lifecycle().datasetLoaded());
            c.choose(*w);
            closed = ProductOf(*w);
            // A refused close would leave the settings unsaved, so the case stops here.
            ASSERT_TRUE(w->close());
        }
        auto w = Start();
        EXPECT_EQ(ProductOf(*w), closed);
        // The widgets show it too.
        const MainForm& form = w->form();
        EXPECT_EQ(Find<QComboBox>(*w, "sectionList0")->currentText().toStdString(),
                  StripMarker(form.product().sections[0].Text()));
        EXPECT_EQ(Find<QCheckBox>(*w, "lowProfileGaskets")->isChecked(),
                  form.product().lowProfileGaskets);
        // The retry waits until the view's current row has caught up with the form; 1 is added
        // because the form counts rows from 1.
        QTRY_COMPARE(Find<QTableView>(*w, "glassGrid")->currentIndex().row() + 1,
                     form.glass().grid().row);
    }
}

}  // namespace
}  // namespace daz
