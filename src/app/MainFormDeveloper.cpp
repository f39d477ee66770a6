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

FormChanges MainForm::SectionTextChange(Section section, std::string_view text) {
    LineList lines = SplitLines(text);
    if (lines == dataset.Lines(section))
        return {};
    const std::string type = product.types.Text();
    const std::string spacer = product.spacers.Text();
    dataset.SetLines(section, std::move(lines));
    developer_.MarkDataChanged();
    FormChanges changes{};
    switch (section) {
        case Section::System:
            product.LoadTypes(type);
            break;
        case Section::Spacer:
            product.LoadSpacers();
            product.spacers.SelectText(spacer);
            product.SpacerChange(true);
            break;
        case Section::WindowData:
        case Section::DoorData:
        case Section::Panel:
            product.FrameSectionChange(false);
            break;
        case Section::Version:
            changes.caption = true;
            break;
        case Section::GlassFull:
            // The grid's dataset glass is the section's copy: the supplier's rows follow it.
            glass_.SetDatasetGlass(dataset.Lines(Section::GlassFull).NonBlank());
            ApplySupplier();
            break;
        case Section::Sel:
            break;
    }
    if (developer_.settingsShown())
        RefreshFrameDataTab();
    changes |= AfterProductChange();
    changes.settings = true;
    return changes;
}

FormChanges MainForm::SaveClick() {
    std::string error;
    if (!SaveDataset(dataset, folders_.user, clock_, &error)) {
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
    developer_.UpdateUfValues(dataset, product.systems.Text(), product.sections[3].Text(),
                              [this] { host_.ProcessPendingEvents(); });
    developer_.UpdateDiagram(calc.State().records);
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
    const std::string refusal =
        developer_.WriteUf(dataset, product.sections[0].Text(), product.sections[1].Text(),
                           product.sections[2].Text(), product.sections[3].Text());
    if (!refusal.empty()) {
        host_.ShowError("Write Uf", refusal);
        return false;
    }
    return true;
}

FormChanges MainForm::WriteUfClick(bool fromButtonAdd) {
    if (!WriteUf() || !fromButtonAdd) {
        FormChanges changes{};
        changes.settings = changes.sections = true;
        return changes;
    }
    product.FrameSectionChange(false);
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
    product.SystemChange();
    FormChanges changes = AfterProductChange();
    changes.settings = changes.sections = true;
    return changes;
}

FormChanges MainForm::UfMatrixClick(UfGrid grid, int row, int column) {
    if (!developer_.settingsShown() || !WriteUf())
        return {};
    const std::array<int, 3> sizes{static_cast<int>(product.sections[0].items.size()),
                                   static_cast<int>(product.sections[1].items.size()),
                                   static_cast<int>(product.sections[2].items.size())};
    const SectionPick pick = developer_.GridClick(grid, row, column, sizes);
    const int picked[3] = {pick.outer, pick.vent, pick.transom};
    for (size_t k = 0; k < 3; ++k) {
        if (picked[k] >= 0)
            product.sections[k].SelectIndex(picked[k]);
    }
    product.FrameSectionChange(false);
    FormChanges changes = AfterProductChange();
    changes.settings = changes.sections = true;
    return changes;
}

FormChanges MainForm::SelectCurrentCells(int focusedGrid) {
    developer_.SelectCurrentCells(
        {product.sections[0].index, product.sections[1].index, product.sections[2].index},
        focusedGrid);
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

// --- "Calculation" tab ---------------------------------------------------------------------------

FormChanges MainForm::Recalculated() {
    calc.Recalculate();
    // The product's lists, screens and names stay as they are: only the results change.
    FormChanges changes = AfterProductChange();
    changes.lists = changes.screen = changes.caption = false;
    return changes;
}

FormChanges MainForm::CalcGridEdit(int row, int column, std::string_view text) {
    if (!developer_.EditCalcGrid(calc.State(), row, column, text))
        return {};
    return Recalculated();
}

// --- "Doors" tab ---------------------------------------------------------------------------------

FormChanges MainForm::DoorGridEdit(int row, int column, std::string_view text) {
    if (row < 1 || row > kDoorSectionRows || (column != 1 && column != 2))
        return {};
    auto& cells = column == 1 ? product.doorGrid.uf : product.doorGrid.width;
    cells[static_cast<size_t>(row - 1)] = std::string(text);
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

FormChanges MainForm::GetDoorData() {
    product.doorGrid = FetchDoorSections(dataset, product.sections[0].Text(),
                                         product.sections[1].Text(), product.sections[2].Text());
    FormChanges changes{};
    changes.settings = true;
    return changes;
}

FormChanges MainForm::CalculateDoor() {
    product.doorResult = calc.RunDoorset(product.doorGrid);
    developer_.ShowAllCalcRows();
    return AfterProductChange();
}

FormChanges MainForm::SaveDoorData() {
    dataset.AppendLine(Section::DoorData,
                       DoorSaveLine(product.sections[0].Text(), product.sections[1].Text(),
                                    product.sections[2].Text(), product.doorGrid));
    developer_.MarkDataChanged();
    FormChanges changes = CalculateDoor();
    changes.sections = true;
    return changes;
}

FormChanges MainForm::DrawDoorLabel() {
    const DoorsetResult& r = product.doorResult;
    LabelInputs label;
    label.header1 = product.sections[0].Text();
    label.header2 = product.sections[1].Text();
    label.header3 = product.sections[2].Text();
    label.glassU = r.ug;
    label.glassG = FormatGeneral(ReadNumber(calc.State().glassGText, -1));
    label.glassPsi = r.psi;
    label.airLeakage = -99;
    label.gWindow = -99;
    label.uValue = ReadNumber(r.ud, kNotAvailable);
    label.rating = ReadNumber(r.dser, kNotAvailable);
    calc.ShowLabel(std::move(label));
    return AfterProductChange();
}

// --- "Custom" tab --------------------------------------------------------------------------------

FormChanges MainForm::UserSectionsChange(std::string text) {
    if (text == product.visibility.userSections)
        return {};
    product.visibility.userSections = std::move(text);
    product.LoadTypes(product.types.Text());
    return AfterProductChange();
}

}  // namespace daz
