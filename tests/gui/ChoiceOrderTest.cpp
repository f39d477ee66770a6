// The real window, driven through its widgets in the order users took, rates the product as a
// fresh form given the whole choice does (the command line's path): a double door and a bifold
// whose frames were picked while no glass was chosen, and a slider whose frames have no data,
// its glass picked after the frames.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/ProductChoice.h"
#include "app/ProductOutputs.h"
#include "app/SilentMainHost.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "settings/MemorySettingsStore.h"

namespace daz {
namespace {

using gui::MainWindow;

// Sums a rated product up in one line: type, each section, glass specification, the spacer's first
// field, the stored rating or "npd" when it is kNotAvailable, the band and the BR443 U text. Two
// forms whose lines are equal have rated the same choice the same way.
std::string Figures(const MainForm& form) {
    const CalcState& s = form.calc().State();
    std::string out = form.product().types.Text() + " |";
    for (const auto& list : form.product().sections)
        out += " " + list.Text();
    out +=
        " | " + form.glass().specText() + " | " + FieldAt(form.product().spacers.Text(), 0) + " | ";
    out += s.storedRating == kNotAvailable ? std::string("npd") : FormatGeneral(s.storedRating);
    out += " " + ProductBand(form) + " U " + s.uBr443Text;
    return out;
}

class ChoiceOrderTest : public WindowFixture {
  protected:
    // Builds a second form over the same folder, with fresh settings and a silent host, and
    // applies the whole choice in one call. A returned value would mean the choice was refused, so
    // none is expected.
    std::string CommandLine(const ProductChoice& choice) {
        MemorySettingsStore fresh;
        SilentMainHost host;
        MainForm form(dir.path(), fresh, clock, host);
        form.FormShow();
        form.LoadOnFirstTick();
        EXPECT_FALSE(ApplyProductChoice(form, choice).has_value());
        return Figures(form);
    }

    // An ASSERT inside this void helper leaves only the helper, not the test, so a missing text
    // also leaves the combo unchanged.
    static void PickText(QComboBox* combo, const std::string& text) {
        const int index = combo->findText(QString::fromStdString(text), Qt::MatchExactly);
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }

    // Frames first with no glass chosen, then the spacer bar, then the glass row.
    void ChooseInTheWindowsOrder(MainWindow& w, const ProductChoice& c) {
        // Supplier 0 is the user glass list, which is empty in this folder, so the grid has no
        // lines while the frames are being picked.
        Find<QComboBox>(w, "supplierList")->setCurrentIndex(0);  // "User Glass": none here
        ASSERT_TRUE(w.form().glass().grid().workingLines.empty());
        auto* types = Find<QListWidget>(w, "typeList");
        types->setCurrentItem(
            types->findItems(QString::fromStdString(c.type), Qt::MatchExactly).at(0));
        auto* systems = Find<QListWidget>(w, "systemList");
        systems->setCurrentItem(
            systems->findItems(QString::fromStdString(c.system), Qt::MatchExactly).at(0));
        for (int k = 0; k < 4; ++k) {
            if (c.sections[k])
                PickText(Find<QComboBox>(w, QString("sectionList%1").arg(k).toUtf8().constData()),
                         *c.sections[k]);
        }
        auto* spacers = Find<QComboBox>(w, "spacerList");
        // The combo row is matched through the form's spacer items, because only the item's first
        // field is the spacer name given in the choice.
        for (int i = 0; i < spacers->count(); ++i) {
            if (FieldAt(w.form().product().spacers.items[static_cast<size_t>(i)], 0) == *c.spacer)
                spacers->setCurrentIndex(i);
        }
        // Field 1 of a glass line is its supplier; choosing it fills the grid's working lines, in
        // which the exact line is then looked up.
        PickText(Find<QComboBox>(w, "supplierList"), FieldAt(*c.glassLine, 1));
        const auto& lines = w.form().glass().grid().workingLines;
        const auto row = std::find(lines.begin(), lines.end(), *c.glassLine) - lines.begin();
        auto* grid = Find<QTableView>(w, "glassGrid");
        // ClearAndSelect with Rows selects the whole row, as a click on the grid would.
        grid->selectionModel()->setCurrentIndex(
            grid->model()->index(static_cast<int>(row), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

// An empty section string leaves that slot unset: {"VD402", "", "VD612"} sets slots 0 and 2 and
// leaves slot 1 empty.
ProductChoice Choice(const char* type, const char* system, std::vector<const char*> sections,
                     const char* spacer) {
    ProductChoice c;
    c.type = type;
    c.system = system;
    for (size_t k = 0; k < sections.size(); ++k) {
        if (*sections[k])
            c.sections[k] = sections[k];
    }
    c.spacer = spacer;
    return c;
}

TEST_F(ChoiceOrderTest, DoorsWhoseFramesCameBeforeTheGlassAreRatedAsTheCommandLineRatesThem) {
    // Reads line n of the dataset's full glass section from a freshly loaded form, so the chosen
    // line is exactly as the grid lists it.
    const auto glass = [this](size_t n) {
        MemorySettingsStore fresh;
        SilentMainHost host;
        MainForm form(dir.path(), fresh, clock, host);
        form.FormShow();
        form.LoadOnFirstTick();
        return std::string(form.dataset().Lines(Section::GlassFull)[n]);
    };
    ProductChoice doubleDoor =
        Choice("Hinge Door Double", "Ventra Door", {"VD402", "", "VD612"}, "Edgetherm Plus");
    doubleDoor.glassLine = glass(40);
    ProductChoice bifold =
        Choice("BiFold", "Foldline 70", {"KB402", "KB501", "KB602", "KBB28"}, "Foamline S");
    bifold.glassLine = glass(16);
    for (const ProductChoice& c : {doubleDoor, bifold}) {
        SCOPED_TRACE(c.type);
        const std::string expected = CommandLine(c);
        // Both doors must have a rating, or two "npd" results would be equal without showing
        // anything.
        EXPECT_EQ(expected.find("npd"), std::string::npos) << expected;
        auto w = Start();
        ChooseInTheWindowsOrder(*w, c);
        EXPECT_EQ(Figures(w->form()), expected);
    }
}

TEST_F(ChoiceOrderTest, ASliderWithoutFrameDataIsNpdWhenTheGlassComesAfterTheFrames) {
    std::string data = dir.Read("DAZ.DAT");
    const size_t at = data.find("VR402+VR502+VR602,");
    ASSERT_NE(at, std::string::npos);
    // Removes the slider's frame line from its start through its CRLF, so these frames have no
    // data when the forms load the file.
    data.erase(at, data.find("\r\n", at) + 2 - at);
    dir.Write("DAZ.DAT", data);
    ProductChoice slider =
        Choice("Vertical Slider", "Ventra Slider", {"VR402", "VR502", "VR602"}, "Hybrid Steel");
    slider.glassLine = "4/16/4 Float/CU Warmcoat Argon,Crystal Units,1.1,0.67,";
    const std::string expected = CommandLine(slider);
    // The leading "| " ties the "npd" to the rating field of the summary line rather than to any
    // other field.
    EXPECT_NE(expected.find("| npd"), std::string::npos) << expected;
    auto w = Start();
    ChooseInTheWindowsOrder(*w, slider);
    EXPECT_EQ(Figures(w->form()), expected);
}

}  // namespace
}  // namespace daz
