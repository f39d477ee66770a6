#include "app/MainForm.h"

#include <algorithm>
#include <tuple>

#include "calc/GlassEdgePsi.h"
#include "calc/GlassRow.h"
#include "calc/SchemeLabel.h"
#include "core/DateFormat.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "dataset/Pictures.h"
#include "dataset/UserFiles.h"
#include "selection/GlassGrid.h"

namespace daz {

namespace fs = std::filesystem;

namespace {

// The split pumps events and moves the bar every this many lines: often enough to keep the
// progress window live, rarely enough to cost nothing on a large dataset.
constexpr size_t kLinesPerProgressStep = 4096;

// The first whole-day date from which the method preference no longer counts: "Doc L" is
// chosen for window types whatever was stored.
constexpr DateTime kMethodRuleDate{2022, 6, 15, 0, 0, 0};

bool IsLaterOrSameDay(const DateTime& a, const DateTime& b) {
    return std::tie(a.year, a.month, a.day) >= std::tie(b.year, b.month, b.day);
}

// "Hourglass on" for the life of the object.
class BusyCursor {
  public:
    explicit BusyCursor(MainHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyCursor() { host_.SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    MainHost& host_;
};

// Restores a list's stored text: the entry equal to it. Only when there is none (a value an
// older version wrote, or an entry gone from the data) the last entry that contains it, as those
// versions restored it; a containing rule alone would take "VN101F" for "VN101".
void RestoreEntry(ListChoice& list, std::string_view stored) {
    if (list.SelectText(stored))
        return;
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (Contains(list.items[i], stored))
            list.SelectIndex(static_cast<int>(i));
    }
}

}  // namespace

std::string DeleteGlassQuestion(std::string_view glassLine) {
    const std::string supplier = Trim(FieldAt(glassLine, 1));
    return "Delete the glass unit " + Trim(FieldAt(glassLine, 0)) +
           (supplier.empty() ? "" : " (" + supplier + ")") + "?";
}

FormChanges& FormChanges::operator|=(const FormChanges& o) {
    lists = lists || o.lists;
    results = results || o.results;
    screen = screen || o.screen;
    caption = caption || o.caption;
    hints = hints || o.hints;
    report = report || o.report;
    settings = settings || o.settings;
    sections = sections || o.sections;
    grid = grid || o.grid;
    return *this;
}

FormChanges FormChanges::All() {
    return {true, true, true, true, true, true, true, true, true};
}

MainForm::MainForm(DataFolders folders, SettingsStore& store, const Clock& clock, MainHost& host)
    : product_(dataset_, calc_),
      folders_(std::move(folders)),
      settings_(store),
      clock_(clock),
      host_(host),
      screens_(fs::exists(folders_.program / std::string(kDeveloperFileName))),
      lifecycle_(fs::exists(folders_.program / std::string(kDeveloperFileName)),
                 fs::exists(folders_.program / std::string(kForceCloseFileName))),
      outputs_(folders_.rules),
      thumbnails_(DefaultPictureFolders(folders_.program, folders_.user)) {
    glass_.UseClock(&clock_);
    product_.lastSystemFor = [this](const std::string& type) {
        return settings_.LastSystemForType(type);
    };
    product_.rememberSystemFor = [this](const std::string& type, const std::string& system) {
        settings_.SetLastSystemForType(type, system);
    };
    product_.afterSystemChange = [this] {
        if (developer_.settingsShown())
            RefreshFrameDataTab();
    };
    product_.afterFrameSectionChange = [this] {
        const CalcState& s = calc_.State();
        if (s.doorStyleCalc || s.verticalSliderMode)
            developer_.ShowAllCalcRows();
        developer_.UpdateDiagram(s.records);
        SelectCurrentCells();
    };
    if (lifecycle_.quitRequested())
        host_.RequestQuit();
}

// --- Start-up ------------------------------------------------------------------------------------

void MainForm::FormShow() {
    host_.ShowProgressWindow();
}

void MainForm::LoadOnFirstTick() {
    if (lifecycle_.FirstTick())
        OpenDataset(false);
}

bool MainForm::OpenDataset(bool fromUpdateButton) {
    host_.ShowProgressWindow();
    BusyCursor busy(host_);
    host_.SetProgress(5, 100);
    LoadHooks hooks;
    // Only with an update check: a load with a hook digests the bytes again after it, in case
    // the hook replaced them.
    if (updateHook_) {
        hooks.beforeSplit = [&](std::string& bytes, const LineList& early) {
            host_.SetProgress(15, 200);
            updateHook_(bytes, early);
            host_.SetProgress(40, 200);
        };
    }
    hooks.progress = [&](size_t done, size_t total) {
        if (done % kLinesPerProgressStep != 0 && done != total)
            return;
        host_.SetProgress(100 + static_cast<int>(done * 100 / std::max<size_t>(total, 1)), 200);
        host_.ProcessPendingEvents();
    };
    LoadResult loaded = LoadDataset(folders_.user, hooks);
    lifecycle_.LoadTried(loaded.dataset.has_value(), loaded.detail);
    if (!loaded.dataset) {
        host_.FinishProgressWindow(true);
        host_.ShowError("Error", loaded.error);
        host_.CloseMainWindow();
        return false;
    }
    // Assigned into the same object: the product model's reference stays valid.
    dataset_ = std::move(*loaded.dataset);
    Initialise(fromUpdateButton);
    return true;
}

void MainForm::OpenLoadedDataset(Dataset dataset, bool fromUpdateButton) {
    host_.ShowProgressWindow();
    lifecycle_.LoadTried(true, {});
    dataset_ = std::move(dataset);
    Initialise(fromUpdateButton);
}

void MainForm::Initialise(bool fromUpdateButton) {
    BusyCursor busy(host_);
    host_.ProcessPendingEvents();
    // Cleared at the first start; a reload keeps the product, a slider included.
    calc_.State().verticalSliderMode = calc_.State().type == ProductType::VerticalSlider;
    reportNotes_.SetText(ReportNotes::Date, FormatDateDayMonthName(clock_.Now()));
    calc_.State().glassUgText = "1.163";
    calc_.State().glassGText = "0.74";
    calc_.ResetDefaultRecords();
    LineStore datasetGlass = dataset_.Lines(Section::GlassFull).NonBlank();
    LineList userGlass = LoadUserGlass(folders_.user, datasetGlass);
    glass_.Load(std::move(datasetGlass), std::move(userGlass));
    // "All Glass" is sorted apart while the rest loads and the window is first drawn, so that
    // even a switch to it at once finds its order (or waits only for the rest of that work).
    glass_.SortAheadInBackground();
    host_.ProcessPendingEvents();
    product_.visibility.userSections = LoadUserSections(folders_.user);
    // A reload keeps the supplier chosen (the list is filled again and starts on its first).
    const std::string supplier = glass_.grid().supplierChoice.Text();
    glass_.FillSuppliers();

    if (lifecycle_.MarkInitialised()) {
        // Restoring the supplier fills the working list: no copy of every glass line first.
        RestoreLastSelection();
    } else {
        // A reload keeps the supplier's list and, where the new data still has it, the glass
        // chosen: the product stays the one on screen.
        const std::string current = glass_.grid().CurrentLine();
        glass_.SelectSupplier(supplier);
        ApplySupplier();
        glass_.SelectLine(current);
    }

    ApplyGlassRow();
    // The panel grid's current row applies from the start, so a door with a panel is rated at
    // once rather than shown without data until a row is clicked.
    product_.SelectPanel(glass_.panels().row - 1);
    glass_.FindPanelPicture(folders_.program, dataset_.Lines(Section::Panel));
    product_.SpacerChange(true);
    product_.FrameSectionChange(false);
    if (developer_.settingsShown())
        product_.SystemChange();

    ApplySpacerDisplay();
    product_.SpacerChange(true);
    ApplyHints();
    ApplyMethodRule();

    host_.FinishProgressWindow(!fromUpdateButton);
    lifecycle_.FinishLoading();
    product_.FrameSectionChange(false);
    screens_.SetRatingName(calc_.State().doorsetRating);
    AfterProductChange();
    host_.ProcessPendingEvents();
}

void MainForm::RestoreLastSelection() {
    const std::string lastType = settings_.LastType();
    const std::string lastGlass = settings_.LastGlass();
    const std::string lastSupplier = settings_.LastSupplier();
    std::string lastSystem = settings_.LastSystem();
    lastSystem = lastSystem.substr(0, lastSystem.find(','));

    host_.ProcessPendingEvents();
    product_.LoadSpacers();

    host_.ProcessPendingEvents();
    glass_.SelectSupplierIndex(0);
    reportNotes_.SetPrintInColour(settings_.LastColor());
    glass_.SelectSupplier(lastSupplier);
    ApplySupplier();

    // The selected glass line itself, stored since the close stores it; else the older form:
    // the row below each line that holds the stored glass (without its closing comma), the line
    // above the selected row as those versions stored it.
    const std::string lastGlassLine = settings_.LastGlassLine();
    if (lastGlassLine.empty() || !glass_.SelectLine(lastGlassLine)) {
        GlassGridContext ctx = GridContext();
        glass_.SortPending(ctx);  // the rows are read in their order
        const std::string wanted =
            lastGlass.empty() ? lastGlass : lastGlass.substr(0, lastGlass.size() - 1);
        const LineList& lines = glass_.grid().workingLines;
        const int rowCount = glass_.grid().RowCount();
        for (size_t n = 0; n < lines.size(); ++n) {
            if (Contains(lines[n], wanted) && static_cast<int>(n) + 2 < rowCount)
                glass_.SelectRow(static_cast<int>(n) + 2);
        }
    }

    product_.LoadTypes(lastType);

    host_.ProcessPendingEvents();
    product_.systems.SelectIndex(0);
    if (!product_.systems.SelectText(settings_.LastSystem())) {
        for (size_t i = 0; i < product_.systems.items.size(); ++i) {
            if (Contains(product_.systems.items[i], lastSystem + ","))
                product_.systems.SelectIndex(static_cast<int>(i));
        }
    }
    product_.SystemChange();

    const std::string stored[4] = {settings_.LastOuterFrame(), settings_.LastVentFrame(),
                                   settings_.LastTransomFrame(), settings_.LastBeadFrame()};
    for (size_t k = 0; k < 4; ++k) {
        // An empty stored bead matches nothing; the other lists skip an empty value.
        if (k < 3 && TrimView(stored[k]).empty())
            continue;
        if (k == 3 && stored[k].empty())
            continue;
        RestoreEntry(product_.sections[k], stored[k]);
    }
    product_.lowProfileGaskets = settings_.LastLowProfile();
    calc_.State().gasketWidthText = product_.lowProfileGaskets ? "0" : "5";
    // The spacer bar closed with, when it is still offered (the lowest psi otherwise).
    product_.spacers.SelectText(settings_.LastSpacerBar());
    const std::string lastPanel = settings_.LastDoorPanel();
    const auto& panels = dataset_.Lines(Section::Panel);
    for (size_t i = 0; i < panels.size() && !lastPanel.empty(); ++i) {
        if (panels[i] == lastPanel)
            glass_.SelectPanelRow(static_cast<int>(i) + 1);
    }

    reportNotes_.SetText(ReportNotes::Company, settings_.LastCompany());
    reportNotes_.SetText(ReportNotes::Project, settings_.LastProject());
    reportNotes_.SetHeading(ReportNotes::Company, settings_.LastCompany1());
    reportNotes_.SetHeading(ReportNotes::Project, settings_.LastProject1());
    reportNotes_.SetHeading(ReportNotes::Date, settings_.LastDate1());
}

GlassGridContext MainForm::GridContext() {
    return GlassGridContext{calc_.State(), dataset_, product_.spacers.Text(),
                            SchemeSystemName(product_.systems.Text()), product_.types.Text()};
}

void MainForm::ApplySupplier() {
    GlassGridContext ctx = GridContext();
    glass_.ApplySupplier(ctx, GlassFolder(folders_.user));
    ApplyGlassRow();
    ApplySpacerDisplay();
    product_.SpacerChange(true);
}

void MainForm::GlassSortAhead() {
    if (!lifecycle_.datasetLoaded() || !glass_.grid().showsRows)
        return;
    glass_.SortAhead();
}

void MainForm::ApplyGlassRow() {
    ApplyGlassLine(glass_.grid().CurrentLine());
}

void MainForm::ApplyGlassLine(std::string_view glass) {
    product_.SelectGlass(glass);
    glass_.ShowGlass(product_.glassSpec, product_.glassSupplier, product_.glassReport, glass);
}

void MainForm::ApplySpacerDisplay() {
    glass_.ApplySpacerDisplay();
}

void MainForm::ApplyHints() {
    if (hints_.ShowAtStart(settings_)) {
        product_.LoadTypes("Hinge Door Single");
        calc_.State().infill = Infill::FullPanel;
    } else {
        const std::string panel = settings_.Lastpanel();
        calc_.State().infill = panel == "0"   ? Infill::Glazed
                               : panel == "1" ? Infill::HalfGlazed
                                              : Infill::FullPanel;
    }
    product_.SetInfill(calc_.State().infill);
}

void MainForm::ApplyMethodRule() {
    if (!IsCasementFamily(calc_.State().type))
        return;  // "EN 14351-1" is disabled: the method stays as it is
    std::string preference = settings_.BR443();
    if (IsLaterOrSameDay(clock_.Now(), kMethodRuleDate))
        preference = "Yes";
    calc_.State().method = preference == "Yes" ? UMethod::DocL : UMethod::EN14351;
}

// --- Shutdown ------------------------------------------------------------------------------------

std::string MainForm::NextBuild() const {
    return PlanSave(dataset_, clock_.Now()).build;
}

bool MainForm::FormCloseQuery() {
    if (!developer_.thermalDataChanged())
        return true;
    const std::string text = "Do you wish to save new thermal data?\n\n+Version " +
                             FormatDateDmySlash(clock_.Now()) + " Build(" + NextBuild() + ")";
    switch (host_.AskYesNoCancel("Save Data", text)) {
        case MainHost::Answer::Yes: {
            std::string error;
            if (!SaveDataset(dataset_, folders_.user, clock_, &error)) {
                host_.ShowError("Error", "The thermal data was not saved: " + error);
                return false;
            }
            developer_.MarkDataSaved();
            return true;
        }
        case MainHost::Answer::No:
            return true;
        case MainHost::Answer::Cancel:
            break;
    }
    return false;
}

void MainForm::FormClose() {
    if (!lifecycle_.initialised())
        return;
    if (glass_.userGlassChanged())
        SaveUserGlass();
    StoreLastSelection();
}

void MainForm::StoreLastSelection() {
    settings_.SetLastSpacerBar(product_.spacers.Text());
    settings_.SetLastColor(reportNotes_.printInColour());
    const GlassGridForm& grid = glass_.grid();
    const int line = grid.row - 2;
    settings_.SetLastGlass(line >= 0 && line < static_cast<int>(grid.workingLines.size())
                               ? grid.workingLines[static_cast<size_t>(line)] + ","
                               : std::string());
    settings_.SetLastGlassLine(grid.CurrentLine());
    settings_.SetLastLowProfile(product_.lowProfileGaskets);
    const int panel = glass_.panels().row - 1;
    const auto& panels = dataset_.Lines(Section::Panel);
    settings_.SetLastDoorPanel(panel >= 0 && panel < static_cast<int>(panels.size())
                                   ? std::string(panels[static_cast<size_t>(panel)])
                                   : std::string());
    settings_.SetLastSupplier(grid.supplierChoice.Text());
    settings_.SetLastSystem(product_.systems.Text());
    settings_.SetLastOuterFrame(product_.sections[0].Text());
    settings_.SetLastVentFrame(product_.sections[1].Text());
    settings_.SetLastTransomFrame(product_.sections[2].Text());
    settings_.SetLastBeadFrame(product_.sections[3].Text());
    settings_.SetLastHeader("");
    settings_.SetLastCompany(reportNotes_.note(ReportNotes::Company).text);
    settings_.SetLastProject(reportNotes_.note(ReportNotes::Project).text);
    settings_.SetLastType(product_.types.Text());
    settings_.SetLastCompany1(reportNotes_.note(ReportNotes::Company).heading);
    settings_.SetLastProject1(reportNotes_.note(ReportNotes::Project).heading);
    settings_.SetLastDate1(reportNotes_.note(ReportNotes::Date).heading);
    const Infill infill = calc_.State().infill;
    settings_.SetLastpanel(infill == Infill::Glazed       ? "0"
                           : infill == Infill::HalfGlazed ? "1"
                                                          : "2");
}

void MainForm::WatchForcedClose() {
    if (!fs::exists(folders_.program / std::string(kForceCloseFileName)))
        return;
    lifecycle_.ForcedClose();
    host_.RequestQuit();
}

std::string MainForm::Caption() const {
    const auto& version = dataset_.Lines(Section::Version);
    return "Tarvo Dodiru Zuduvo Rovozizori " + std::string(kProgramVersion) + " (Build " +
           (version.size() > 2 ? std::string(version[2]) : std::string()) + ")";
}

// --- Product selection ---------------------------------------------------------------------------

FormChanges MainForm::AfterProductChange() {
    // The grid shows its rows after every recalculation; what that leaves in the state is
    // applied here, once, so painting the rows only reads.
    if (!glass_.grid().workingLines.empty())
        ApplyGlassRowEffects(calc_.State());
    GlassGridContext ctx = GridContext();
    glass_.RateRows(ctx);
    glass_.RatePanelRows(calc_.State(), dataset_.Lines(Section::Panel));
    for (const ListChoice& list : product_.sections) {
        for (const std::string& item : list.items)
            thumbnails_.For(item);
    }
    const auto& label = calc_.Label();
    outputs_.KeepLabel(RatingLabelStateOf(label.value_or(LabelInputs{})));
    screens_.SetRatingName(calc_.State().doorsetRating);
    return {true, true, true, true, false, false, developer_.settingsShown()};
}

void MainForm::GlassRowsShown() {
    ApplyGlassRowEffects(calc_.State());
}

FormChanges MainForm::TypeChange(int typeIndex) {
    product_.types.SelectIndex(typeIndex);
    product_.TypeChange();
    return AfterProductChange();
}

FormChanges MainForm::SystemChange(int systemIndex) {
    product_.systems.SelectIndex(systemIndex);
    product_.SystemChange();
    return AfterProductChange();
}

FormChanges MainForm::SectionChange(int list, int sectionIndex) {
    if (list < 0 || list > 3)
        return {};
    product_.sections[static_cast<size_t>(list)].SelectIndex(sectionIndex);
    if (list == 0) {
        // The missing-data search may run: the hourglass shows meanwhile.
        BusyCursor busy(host_);
        product_.FrameSectionChange(true);
    } else {
        product_.FrameSectionChange(false);
    }
    return AfterProductChange();
}

FormChanges MainForm::OptionsChange(bool lowProfileGaskets, bool withFoam) {
    product_.lowProfileGaskets = lowProfileGaskets;
    product_.withFoam = withFoam;
    product_.OptionsChange();
    return AfterProductChange();
}

FormChanges MainForm::ShowAllData() {
    product_.visibility.showAllData = true;
    product_.LoadTypes(product_.types.Text());
    return AfterProductChange();
}

FormChanges MainForm::ShowLegacyChange(bool showLegacy) {
    product_.visibility.showLegacy = showLegacy;
    product_.LoadTypes(product_.types.Text());
    return AfterProductChange();
}

FormChanges MainForm::MethodChange(UMethod method) {
    if (method == UMethod::EN14351 && !IsCasementFamily(calc_.State().type))
        return {};  // the button is disabled for other types
    calc_.State().method = method;
    // The grid's U column shows the method's U value, and its caption names the method: the
    // rows are worked out again, or they would keep the last method's values.
    GlassGridContext ctx = GridContext();
    glass_.RateRows(ctx);
    return {false, true, false, false, false, false};
}

FormChanges MainForm::SpacerChange(int spacerIndex) {
    product_.spacers.SelectIndex(spacerIndex);
    product_.SpacerChange(true);
    return AfterProductChange();
}

FormChanges MainForm::InfillChange(Infill infill) {
    product_.SetInfill(infill);
    // A panel the grid no longer offers (past the three of a half glazed door) gives way to the
    // first, so the door is never rated with a panel the user cannot see or choose.
    const auto& panels = dataset_.Lines(Section::Panel);
    const size_t offered = OfferedPanelCount(calc_.State().panelChoiceShown, infill, panels.size());
    if (offered > 0 && glass_.panels().row > static_cast<int>(offered)) {
        glass_.SelectPanelRow(1);
        glass_.FindPanelPicture(folders_.program, panels);
        product_.SelectPanel(0);
    }
    product_.FrameSectionChange(false);
    return AfterProductChange();
}

FormChanges MainForm::PanelChange(int row) {
    BusyCursor busy(host_);
    glass_.SelectPanelRow(row);
    glass_.FindPanelPicture(folders_.program, dataset_.Lines(Section::Panel));
    product_.SelectPanel(row - 1);
    return AfterProductChange();
}

FormChanges MainForm::SupplierChange(int supplierIndex) {
    glass_.SelectSupplierIndex(supplierIndex);
    ApplySupplier();
    return AfterProductChange();
}

FormChanges MainForm::SelectGlassLine(std::string_view glassLine) {
    BusyCursor busy(host_);
    // The grid marks the glass that is rated: its row, where the working list holds it.
    glass_.SelectLine(glassLine);
    ApplyGlassLine(glassLine);
    return AfterProductChange();
}

FormChanges MainForm::GlassRowClick(int row) {
    BusyCursor busy(host_);
    glass_.SelectRow(row);
    ApplyGlassRow();
    return AfterProductChange();
}

FormChanges MainForm::GlassClick(const std::string& caption) {
    if (caption == "Glass:" || !glass_.SelectSupplier(caption))
        return {};
    ApplySupplier();
    FormChanges changes = AfterProductChange();
    return changes;
}

FormChanges MainForm::GlassHeaderClick(int column) {
    GlassGridContext ctx = GridContext();
    if (!glass_.SortByColumn(column, ctx))
        return {};
    // The rows moved with their lines; they are rated again only when they were not in step.
    if (!glass_.grid().RowsInStep())
        glass_.RateRows(ctx);
    FormChanges changes;
    changes.grid = true;
    return changes;
}

FormChanges MainForm::DeleteGlass() {
    // One misclick must not lose a unit the user typed in: the delete waits for a Yes.
    const GlassGridForm& grid = glass_.grid();
    const int line = grid.row - 1;
    if (line < 0 || line >= static_cast<int>(grid.workingLines.size()) ||
        !host_.AskYesNo("Delete Glass", DeleteGlassQuestion(grid.CurrentLine())))
        return {};
    if (!glass_.DeleteCurrentGlass())
        return {};
    SaveUserGlass();
    GlassGridContext ctx = GridContext();
    glass_.Resort(ctx, GlassFolder(folders_.user));
    ApplyGlassRow();
    return AfterProductChange();
}

FormChanges MainForm::ShowHint(int panel) {
    hints_.Show(panel);
    return {false, false, false, false, true, false};
}

FormChanges MainForm::LiveGlassEdit(const std::string& centrePane, const std::string& gValue) {
    calc_.State().glassUgText = centrePane;
    calc_.State().glassGText = gValue;
    product_.SpacerChange(true);
    return AfterProductChange();
}

FormChanges MainForm::SaveUserGlassRecord(const std::string& record, bool replaceSelected) {
    if (replaceSelected)
        glass_.DeleteCurrentGlass();
    glass_.AddUserGlass(record);
    glass_.SelectSupplierIndex(0);  // "User Glass"
    ApplySupplier();
    if (glass_.SelectLine(record)) {
        ApplyGlassRow();
        product_.SpacerChange(true);
    }
    return AfterProductChange();
}

bool MainForm::WriteUserGlassFile(std::string* error) {
    return WriteUserGlass(folders_.user, glass_.userGlass(), error);
}

bool MainForm::SaveUserGlass() {
    std::string error;
    if (WriteUserGlass(folders_.user, glass_.userGlass(), &error))
        return true;
    host_.ShowError("Error", "Your glass list was not saved: " + error);
    return false;
}

// --- Report side panel ---------------------------------------------------------------------------

FormChanges MainForm::ReportNotesChange(int group, const std::string& heading,
                                        const std::string& text, bool ticked) {
    if (!reportNotes_.Edit(group, {heading, text, ticked}))
        return {};
    return {false, false, false, false, false, true};
}

FormChanges MainForm::PrintInColourClick(bool colour) {
    reportNotes_.SetPrintInColour(colour);
    return {false, false, false, false, false, true};
}

// --- Screens -------------------------------------------------------------------------------------

FormChanges MainForm::MenuEntryClick(int entry, bool* showAbout) {
    if (showAbout)
        *showAbout = false;
    const Screens::MenuAction action = screens_.MenuEntryClick(entry, lifecycle_.loading());
    if (action == Screens::MenuAction::ShowAbout && showAbout)
        *showAbout = true;
    FormChanges changes{false, false, true, false, false, false};
    if (action == Screens::MenuAction::SettingsCommand)
        changes |= OpenDeveloperSettings(false);
    return changes;
}

FormChanges MainForm::TabChange(int index) {
    bool settingsCommand = false;
    if (!screens_.TabChange(index, lifecycle_.loading(), &settingsCommand))
        return {};
    FormChanges changes{false, false, true, false, false, false};
    if (settingsCommand)
        changes |= OpenDeveloperSettings(true);
    return changes;
}

FormChanges MainForm::OpenDeveloperSettings(bool fromTabStrip) {
    if (screens_.settingsOpen)
        return CloseDeveloperSettings();
    FormChanges changes{false, false, true, false, false, false};
    if (!product_.visibility.showAllData) {
        // Opening the settings panel always shows all data.
        product_.visibility.showAllData = true;
        product_.LoadTypes(product_.types.Text());
        changes |= AfterProductChange();
    }
    screens_.OpenSettings(fromTabStrip);
    developer_.MarkShown();
    RefreshFrameDataTab();
    changes.settings = true;
    return changes;
}

FormChanges MainForm::CloseDeveloperSettings() {
    screens_.CloseSettings();
    return {false, false, true, false, false, false};
}

FormChanges MainForm::HintOk(int panel) {
    hints_.Acknowledge(panel, settings_);
    return {false, false, false, false, true, false};
}

}  // namespace daz
