// The main form's handlers of the developer settings panel: the section editors and their save,
// the frame data ("Windows") tab, the calculation grid, the doors tab and the user sections
// text. Every write into the dataset goes through the dataset object, which drops the parsed
// views of the section written, so the lists, the lookup and the ratings see the new lines at
// once; every write marks the data as changed, so the close asks to save it.
#include "app/MainForm.h"

#include "calc/Doorset.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

// The new text replaces the section only when its lines differ, then only the parts of the product
// model that read that section are reloaded, and every path ends in the common product update with
// the settings flag set.
FormChanges MainForm::SectionTextChange(Section section, std::string_view text) {
    LineStore lines = SplitLinesToStore(text);
    // Identical text returns no changes and does not mark the data changed, so the close does not
    // ask to save an unedited section.
    if (lines == dataset_.Lines(section))
        return {};
    // The type and spacer names are taken before the write, because the reloads below rebuild
    // those lists and select again by these names.
    const std::string type = product_.types.Text();
    const std::string spacer = product_.spacers.Text();
    dataset_.SetLines(section, std::move(lines));
    developer_.MarkDataChanged();
    FormChanges changes{};
    // System lines reload the types, keeping the current type by name; spacer lines reload the
    // spacers, reselect the old one by name and rerun the spacer change; frame and panel data
    // rerun the section change; the version block changes only the caption; Sel needs nothing
    // beyond the common steps.
    switch (section) {
        case Section::System:
            product_.LoadTypes(type);
            break;
        case Section::Spacer:
            product_.LoadSpacers();
            product_.spacers.SelectText(spacer);
            product_.SpacerChange(true);
            break;
        case Section::WindowData:
        case Section::DoorData:
        case Section::Panel:
            product_.FrameSectionChange(false);
            break;
        case Section::Version:
            changes.caption = true;
            break;
        case Section::GlassFull:
            // The grid's dataset glass is the section's copy: the supplier's rows follow it.
            glass_.SetDatasetGlass(dataset_.Lines(Section::GlassFull).NonBlank());
            ApplySupplier();
            break;
        case Section::Sel:
            break;
    }
    // The frame data tab is rebuilt only while the settings panel is shown.
    if (developer_.settingsShown())
        RefreshFrameDataTab();
    // The settings flag is forced after the merge, whatever the product update reported.
    changes |= AfterProductChange();
    changes.settings = true;
    return changes;
}

FormChanges MainForm::SaveClick() {
    std::string error;
    // On failure the data stays marked as changed, since MarkDataSaved is not reached.
    if (!SaveDataset(dataset_, folders_.user, clock_, &error)) {
        host_.ShowError("Error", "The thermal data was not saved: " + error);
        return {};
    }
    developer_.MarkDataSaved();
    FormChanges changes{};
    changes.caption = true;
    changes.sections = true;  // the version block and the history lines
    changes.settings = true;
    return changes;
}

// --- "Windows" tab -------------------------------------------------------------------------------

void MainForm::RefreshFrameDataTab() {
    // The Uf values follow the current system and bead (list 3); the callback lets the host handle
    // pending events while they are gathered.
    developer_.UpdateUfValues(dataset_, product_.systems.Text(), product_.sections[3].Text(),
                              [this] { host_.ProcessPendingEvents(); });
    developer_.UpdateDiagram(calc_.State().records);
    // Marks the outer, vent and transom cells of the current choice; the returned changes are not
    // needed here.
    SelectCurrentCells();
}

FormChanges MainForm::UfBoxChange(UfBox box, std::string text) {
    developer_.BoxChange(box, std::move(text));
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

FormChanges MainForm::CodeLineChange(CodeLine line, std::string text) {
    developer_.CodeLineChange(line, std::move(text));
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

bool MainForm::WriteUf() {
    // An empty string means the write was accepted; any other text is the refusal shown to the
    // user.
    const std::string refusal =
        developer_.WriteUf(dataset_, product_.sections[0].Text(), product_.sections[1].Text(),
                           product_.sections[2].Text(), product_.sections[3].Text());
    if (!refusal.empty()) {
        host_.ShowError("Write Uf", refusal);
        return false;
    }
    return true;
}

FormChanges MainForm::WriteUfClick(bool fromButtonAdd) {
    // A refused write still reports the sections as changed, just as an accepted one from a code
    // path other than the button does.
    if (!WriteUf() || !fromButtonAdd) {
        FormChanges changes{};
        changes.settings = changes.sections = true;
        return changes;
    }
    product_.FrameSectionChange(false);
    FormChanges changes = AfterProductChange();
    changes.settings = changes.sections = true;
    return changes;
}

FormChanges MainForm::RefreshFrameData() {
    if (!WriteUf()) {
        FormChanges changes{};
        changes.settings = true;
        return changes;
    }
    // The system change reruns the product from the system down, so the freshly written Uf values
    // are looked up again.
    product_.SystemChange();
    FormChanges changes = AfterProductChange();
    changes.settings = changes.sections = true;
    return changes;
}

FormChanges MainForm::UfMatrixClick(UfGrid grid, int row, int column) {
    // Nothing happens while the panel is hidden or when the pending Uf write is refused.
    if (!developer_.settingsShown() || !WriteUf())
        return {};
    const std::array<int, 3> sizes{static_cast<int>(product_.sections[0].items.size()),
                                   static_cast<int>(product_.sections[1].items.size()),
                                   static_cast<int>(product_.sections[2].items.size())};
    // The first three lists' sizes are passed to GridClick with the clicked cell.
    const SectionPick pick = developer_.GridClick(grid, row, column, sizes);
    const int picked[3] = {pick.outer, pick.vent, pick.transom};
    for (size_t k = 0; k < 3; ++k) {
        // A negative pick leaves that list as it is: a pick of outer 2, vent -1, transom 0 selects
        // outer index 2 and transom index 0 and keeps the vent.
        if (picked[k] >= 0)
            product_.sections[k].SelectIndex(picked[k]);
    }
    product_.FrameSectionChange(false);
    FormChanges changes = AfterProductChange();
    changes.settings = changes.sections = true;
    return changes;
}

FormChanges MainForm::SelectCurrentCells(int focusedGrid) {
    developer_.SelectCurrentCells(
        {product_.sections[0].index, product_.sections[1].index, product_.sections[2].index},
        focusedGrid);
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

// --- "Calculation" tab ---------------------------------------------------------------------------

FormChanges MainForm::Recalculated() {
    calc_.Recalculate();
    // The product's lists, screens and names stay as they are: only the results change.
    FormChanges changes = AfterProductChange();
    // The product update is reused for its results flags, and the lists, screen and caption flags
    // are cleared afterwards.
    changes.lists = changes.screen = changes.caption = false;
    return changes;
}

FormChanges MainForm::CalcGridEdit(int row, int column, std::string_view text) {
    // A rejected grid edit returns no changes and skips the recalculation.
    if (!developer_.EditCalcGrid(calc_.State(), row, column, text))
        return {};
    return Recalculated();
}

// --- "Doors" tab ---------------------------------------------------------------------------------

FormChanges MainForm::DoorGridEdit(int row, int column, std::string_view text) {
    // Rows outside 1..kDoorSectionRows and any column other than 1 or 2 are ignored; row 3 writes
    // cell index 2.
    if (row < 1 || row > kDoorSectionRows || (column != 1 && column != 2))
        return {};
    auto& cells = column == 1 ? product_.doorGrid.uf : product_.doorGrid.width;
    cells[static_cast<size_t>(row - 1)] = std::string(text);
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

FormChanges MainForm::GetDoorData() {
    // The whole door grid is replaced by the lines found for the outer, vent and transom names.
    product_.doorGrid = FetchDoorSections(dataset_, product_.sections[0].Text(),
                                          product_.sections[1].Text(), product_.sections[2].Text());
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

FormChanges MainForm::CalculateDoor() {
    // The result is kept in the product model, where DrawDoorLabel later reads it.
    product_.doorResult = calc_.RunDoorset(product_.doorGrid);
    developer_.ShowAllCalcRows();
    return AfterProductChange();
}

FormChanges MainForm::SaveDoorData() {
    // The grid is appended as a new door data line, then calculated, so the sections flag reports
    // the grown DoorData section.
    dataset_.AppendLine(Section::DoorData,
                        DoorSaveLine(product_.sections[0].Text(), product_.sections[1].Text(),
                                     product_.sections[2].Text(), product_.doorGrid));
    developer_.MarkDataChanged();
    FormChanges changes = CalculateDoor();
    changes.sections = true;
    return changes;
}

FormChanges MainForm::DrawDoorLabel() {
    // The label is built from the last stored door result, whatever grid it was calculated from.
    const DoorsetResult& r = product_.doorResult;
    LabelInputs label;
    label.header1 = product_.sections[0].Text();
    label.header2 = product_.sections[1].Text();
    label.header3 = product_.sections[2].Text();
    label.glassU = r.ug;
    // The glass g value comes from the calculation's text, read as -1 when it is not a number.
    label.glassG = FormatGeneral(ReadNumber(calc_.State().glassGText, -1));
    label.glassPsi = r.psi;
    label.airLeakage = -99;
    label.gWindow = -99;
    // Unreadable U and rating texts become kNotAvailable.
    label.uValue = ReadNumber(r.ud, kNotAvailable);
    label.rating = ReadNumber(r.dser, kNotAvailable);
    calc_.ShowLabel(std::move(label));
    return AfterProductChange();
}

// --- "Custom" tab --------------------------------------------------------------------------------

FormChanges MainForm::UserSectionsChange(std::string text) {
    // Unchanged text gives no changes; otherwise the types reload, keeping the current type by
    // name, so that entries unlocked or locked by the new text appear or disappear.
    if (text == product_.visibility.userSections)
        return {};
    product_.visibility.userSections = std::move(text);
    product_.LoadTypes(product_.types.Text());
    return AfterProductChange();
}

}  // namespace daz
