// The developer settings panel through the main form on the sample dataset: "Write Uf" and its
// refusal, the matrix clicks, the calculation grid, the doors tab, the section editors and the
// dataset save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "SampleFormTest.h"
#include "app/MainForm.h"
#include "app/ProductChoice.h"
#include "core/AtomicFile.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class DeveloperPanelTest : public SampleFormTest {
  protected:
    void SetUp() override {
        CopySample();
        store.WriteText("HintsAddedPanel", "DoneIt");
        clock.Set(DateTime{2026, 12, 12, 9, 30, 0});
        StartForm();
        form->OpenDeveloperSettings();
    }

    void Choose(const char* type, const char* system, const char* outer, const char* vent,
                const char* transom, const char* bead = nullptr) {
        ProductChoice c;
        c.type = type;
        c.system = system;
        c.sections[0] = outer;
        c.sections[1] = vent;
        c.sections[2] = transom;
        if (bead)
            c.sections[3] = bead;
        ASSERT_FALSE(ApplyProductChoice(*form, c).has_value());
    }
    void ChooseVentra() { Choose("Casement", "Ventra 70", "VN101", "VN201", "VN301", "VNB28"); }

    LineList WindowData() const { return form->dataset().Lines(Section::WindowData).ToList(); }
    LineList Tail(const LineList& lines, size_t n) const {
        return LineList(lines.end() - static_cast<std::ptrdiff_t>(n), lines.end());
    }
};

TEST_F(DeveloperPanelTest, WriteUfAppendsTheEditedCombinationsAndTheProductUsesThem) {
    ChooseVentra();
    const size_t before = WindowData().size();
    const double rating = form->calc().State().storedRating;
    EXPECT_FALSE(form->developer().thermalDataChanged());
    EXPECT_EQ(form->developer().frameData().Box(UfBox::OuterWidth).text, "60.1");

    form->UfBoxChange(UfBox::OuterWidth, "102");
    form->UfBoxChange(UfBox::MullionUf, "1.4");
    form->WriteUfClick();
    EXPECT_EQ(Tail(WindowData(), 3),
              (LineList{"VN101+VNB28,1.21,0.102", "VNB28+VN301+VN201+VNB28,1.4,0.1101",
                        "VNB28+VN201+VN301+VN201+VNB28,-0,0.1002"}));
    EXPECT_EQ(WindowData().size(), before + 3);
    EXPECT_TRUE(form->developer().thermalDataChanged());
    // The new lines win the lookup at once: the product is rated on them.
    EXPECT_EQ(form->calc().State().records[0].widthMm, 102);
    EXPECT_NE(form->calc().State().storedRating, rating);
    EXPECT_EQ(form->developer().frameData().Box(UfBox::OuterWidth).text, "102");
    EXPECT_FALSE(form->developer()
                     .frameData()
                     .Box(UfBox::OuterWidth)
                     .edited);  // the lookup refreshed the boxes

    // "Write only" keeps the marks, so pressing it again appends the same line again.
    form->UfBoxChange(UfBox::VentUf, "1.5");
    form->WriteUfClick(false);
    form->WriteUfClick(false);
    EXPECT_EQ(Tail(WindowData(), 2),
              (LineList{"VN101+VN201+VNB28,1.5,0.112", "VN101+VN201+VNB28,1.5,0.112"}));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(DeveloperPanelTest, AnUnreadableBoxRefusesTheWholeWrite) {
    ChooseVentra();
    const LineList windowData = WindowData();
    form->UfBoxChange(UfBox::OuterUf, "1.1");
    form->UfBoxChange(UfBox::VentWidth, "12O");  // a letter O
    form->UfBoxChange(UfBox::VentUf, "1.3");
    form->WriteUfClick();
    EXPECT_EQ(WindowData(), windowData);
    EXPECT_FALSE(form->developer().thermalDataChanged());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0],
              "Write Uf: Nothing was written to the window data: the vent frame width box holds "
              "\"12O\", which is not a number.");
    // What the user typed is still there to be mended; a matrix click writes first, so it
    // refuses too and picks nothing.
    EXPECT_TRUE(form->developer().frameData().Box(UfBox::VentWidth).edited);
    const int outer = form->product().sections[0].index;
    form->UfMatrixClick(UfGrid::Outer, 3, 1);
    EXPECT_EQ(form->product().sections[0].index, outer);
    EXPECT_EQ(host.errors.size(), 2u);
}

TEST_F(DeveloperPanelTest, CodeLinesRefreshAndMatrixClicks) {
    ChooseVentra();
    const FrameDataForm& f = form->developer().frameData();
    EXPECT_EQ(f.labelSystemName, "Ventra 70");
    EXPECT_EQ(f.Grid(UfGrid::Outer).Cell(1, 1), "1.21");  // VN101+VNB28
    EXPECT_EQ(f.Grid(UfGrid::OuterVent).Cell(0, 1), "VN201");

    // A new vent frame code: "Refresh" writes the line into the system block and rebuilds.
    form->CodeLineChange(CodeLine::VentCodes, f.codeLines[1].text + ",VN205");
    form->RefreshFrameData();
    const int systemLine = f.systemLine;
    EXPECT_EQ(form->dataset().Lines(Section::System)[static_cast<size_t>(systemLine) + 2],
              "VN201,VN201F,VN202,VN203,VN203F,VN204,~VN299,VN205");
    const UfGridCells& opening = f.Grid(UfGrid::OuterVent);
    EXPECT_EQ(opening.Cell(0, opening.ColumnCount() - 1), "VN205");
    EXPECT_EQ(opening.Cell(1, opening.ColumnCount() - 1), "?");
    EXPECT_TRUE(form->developer().thermalDataChanged());

    // A click in the outer x vent matrix picks both; SelectCurrentCells then marks the same cells.
    form->UfMatrixClick(UfGrid::OuterVent, 2, 3);
    EXPECT_EQ(form->product().sections[0].Text(), "VN101F");
    EXPECT_EQ(form->product().sections[1].Text(), "VN202");
    EXPECT_EQ(f.Grid(UfGrid::Outer).row, 2);
    form->UfMatrixClick(UfGrid::TransomVent, 3, 1);
    EXPECT_EQ(form->product().sections[2].Text(), "VN302");
    EXPECT_EQ(form->product().sections[1].Text(), "VN201");
}

TEST_F(DeveloperPanelTest, CalculationGridEditsRecalculate) {
    ChooseVentra();
    const double rating = form->calc().State().storedRating;
    form->CalcGridEdit(1, 2, "abc");  // changes nothing, still recalculates
    EXPECT_EQ(form->calc().State().storedRating, rating);
    form->CalcGridEdit(2, 2, "2.9");
    EXPECT_EQ(form->calc().State().records[1].uf, 2.9);
    EXPECT_LT(form->calc().State().storedRating, rating);
    EXPECT_EQ(form->outputs().labelState().LabelRating, form->calc().State().storedRating);
    EXPECT_EQ(form->developer().calcGrid().Cell(form->calc().State(), 2, 2), "2.9");
}

TEST_F(DeveloperPanelTest, DoorsGetCalcSave) {
    Choose("Hinge Door Single", "Ventra Door", "VD401", "VD501", "VD601");
    EXPECT_FALSE(form->WindowsTabShown());
    form->GetDoorData();
    const DoorSectionGrid& grid = form->product().doorGrid;
    EXPECT_EQ(grid.uf[0], "1.36");
    EXPECT_EQ(grid.width[4], "109.8");
    EXPECT_EQ(grid.width[7], "0");  // past the record's end: its last field

    form->DoorGridEdit(1, 2, "80");
    form->DoorGridEdit(2, 1, "x");  // reads as 0 in the calculation
    form->CalculateDoor();
    const DoorsetResult& r = form->product().doorResult;
    EXPECT_FALSE(r.dser.empty());
    EXPECT_EQ(form->calc().State().records[0].widthMm, 80);
    EXPECT_EQ(form->calc().State().records[1].uf, 0);
    EXPECT_EQ(form->developer().calcGrid().rowCount, 10);
    EXPECT_NEAR(form->calc().State().storedRating, std::stod(r.dser), 1e-9);

    form->SaveDoorData();
    EXPECT_EQ(form->dataset().Lines(Section::DoorData).back(),
              "VD401+VD501+VD601,1.36,80,x,60.1,0,0,0,0,1.62,109.8,0,0,0,0,0,0,,");
    EXPECT_TRUE(form->developer().thermalDataChanged());
    form->DoorGridEdit(1, 2, "1");
    form->GetDoorData();  // the saved line wins the next "Get"
    EXPECT_EQ(form->product().doorGrid.width[0], "80");

    form->DrawDoorLabel();
    EXPECT_NEAR(form->outputs().labelState().LabelRating, std::stod(r.dser), 1e-3);
}

TEST_F(DeveloperPanelTest, SectionTextsWithAnyLineEndingsAndTheSave) {
    ChooseVentra();
    std::string text = JoinLinesCrlf(WindowData());
    text += "VN101+VNB28,1.11,0.07\rEXTRA,1,2\n" + std::string(1 << 20, 'Z');
    const auto changes = form->SectionTextChange(Section::WindowData, text);
    EXPECT_TRUE(changes.results);
    EXPECT_EQ(Tail(WindowData(), 3),
              (LineList{"VN101+VNB28,1.11,0.07", "EXTRA,1,2", std::string(1 << 20, 'Z')}));
    EXPECT_EQ(form->calc().State().records[0].uf, 1.11);
    EXPECT_TRUE(form->developer().thermalDataChanged());

    // A read-only file is refused with the reason; nothing in memory or on disk changes.
    const fs::path file = dir.path() / "DAZ.DAT";
    const auto bytes = ReadFileBytes(file);
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const LineList version = form->dataset().Lines(Section::Version).ToList();
    form->SaveClick();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("The thermal data was not saved: "), std::string::npos);
    EXPECT_TRUE(form->developer().thermalDataChanged());
    EXPECT_EQ(form->dataset().Lines(Section::Version), version);
    EXPECT_EQ(ReadFileBytes(file), bytes);

    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    form->SaveClick();
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_FALSE(form->developer().thermalDataChanged());
    const std::string saved = *ReadFileBytes(file);
    EXPECT_NE(saved.find("\r\nEXTRA,1,2\r\n"), std::string::npos);
    EXPECT_NE(saved.find(">>>> Thermal Data 12/12/2026 09:30 Build ("), std::string::npos);
}

TEST_F(DeveloperPanelTest, AGlassTypedIntoItsSectionIsOfferedAtOnce) {
    const std::string supplier = form->glass().grid().supplierChoice.Text();
    ASSERT_FALSE(supplier.empty());
    const std::string glass = "4/16/4 Test Low-E," + supplier + ",1.1,0.6";
    form->SectionTextChange(
        Section::GlassFull,
        JoinLinesCrlf(form->dataset().Lines(Section::GlassFull).ToList()) + glass);
    const auto& rows = form->glass().grid().workingLines;
    EXPECT_NE(std::find(rows.begin(), rows.end(), glass), rows.end());
}

TEST_F(DeveloperPanelTest, CustomTextUnlocksAndTheSystemEditorReloadsTheLists) {
    const size_t systems = form->product().systems.items.size();
    form->UserSectionsChange("anything");
    EXPECT_EQ(form->product().visibility.userSections, "anything");
    // An empty systems section: empty lists, no crash, nothing determined.
    form->SectionTextChange(Section::System, "");
    EXPECT_TRUE(form->product().systems.items.empty());
    EXPECT_FALSE(form->calc().State().performanceDetermined);
    EXPECT_GT(systems, 0u);
}

}  // namespace
}  // namespace daz
