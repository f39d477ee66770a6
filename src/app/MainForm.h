// The main window's composition root: it owns the dataset, the calculation, the product model and
// the window's parts (start-up and close, developer panel, glass choice, outputs, report notes,
// hints, screens), and runs the load, the initialisation, the product changes and the close in
// the window's order. The Qt view forwards each user event to a handler and brings its widgets
// in line with what the handler reports as changed; daz-cli drives the same handlers, so both
// give the same figures for the same choices.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/DeveloperPanel.h"
#include "app/FormLifecycle.h"
#include "app/FormOutputs.h"
#include "app/GlassChoice.h"
#include "app/HintPanels.h"
#include "app/MainHost.h"
#include "app/ReportNotes.h"
#include "app/Screens.h"
#include "app/Thumbnails.h"
#include "calc/Calculation.h"
#include "core/Clock.h"
#include "core/DataFolders.h"
#include "dataset/Dataset.h"
#include "dataset/DatasetFile.h"
#include "output/RatingLabel.h"
#include "selection/ListChoice.h"
#include "selection/ProductModel.h"
#include "settings/Settings.h"

namespace daz {

inline constexpr std::string_view kProgramVersion = "20240202";
inline constexpr std::string_view kForceCloseFileName = "FORCE_CLOSE.TXT";
inline constexpr std::string_view kDeveloperFileName = "DO_NOT_COPY_THIS_FILE.TXT";

// What a handler changed, so the view updates only that.
struct FormChanges {
    bool lists = false;     // type, system, section, spacer or supplier lists and options
    bool results = false;   // the calculation: label preview, scheme label, reports, grids
    bool screen = false;    // screens, menu bar, panels
    bool caption = false;   // window caption and the rating names of the menu
    bool hints = false;     // hint panels
    bool report = false;    // report side panel texts or boxes
    bool settings = false;  // the developer panel: frame data, calculation and doors tabs
    bool sections = false;  // the dataset's sections changed other than through their editors
    bool grid = false;      // the glass grid's rows or their order only (a header click)

    FormChanges& operator|=(const FormChanges& o);
    static FormChanges All();
};

// "Delete the glass unit <specification> (<supplier>)?" for a glass line.
std::string DeleteGlassQuestion(std::string_view glassLine);

class MainForm {
  public:
    // The constructor's steps: the settings store is open, the program folder known, the marker
    // files tested (FORCE_CLOSE.TXT asks the host to quit at once; DO_NOT_COPY_THIS_FILE.TXT
    // switches on developer mode: the "Settings" tab and menu entry, and Timer2).
    // The marker files are looked for in the program folder; the user's files (the dataset, the
    // user glass and sections, the glass reports) are in the user folder.
    MainForm(DataFolders folders, SettingsStore& store, const Clock& clock, MainHost& host);
    // One folder for everything.
    MainForm(const std::filesystem::path& folder, SettingsStore& store, const Clock& clock,
             MainHost& host)
        : MainForm(SingleDataFolder(folder), store, clock, host) {}

    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    const std::filesystem::path& ProgramFolder() const { return folders_.program; }
    const std::filesystem::path& UserFolder() const { return folders_.user; }
    const DataFolders& Folders() const { return folders_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    const Clock& clock() const { return clock_; }

    // --- Start-up and shutdown ----------------------------------------------------------------

    // `FormShow`: the About window shows as the progress window.
    void FormShow();
    // The first timer tick, once per process run: the dataset load and initialisation.
    void LoadOnFirstTick();
    // Reads DAZ.DAT, runs the update hook, splits and initialises. Without a
    // dataset it shows the missing-data message and closes the window; returns false then.
    bool OpenDataset(bool fromUpdateButton = false);
    // What OpenDataset does once the file is read, for a dataset read already: a caller that
    // builds many forms over one dataset (the order list) reads the file once.
    void OpenLoadedDataset(Dataset dataset, bool fromUpdateButton = false);
    // The lists, the last selection (first run only), hints and the method.
    void Initialise(bool fromUpdateButton = false);
    // `FormCloseQuery`: whether the window may close; asks to save edited thermal data.
    bool FormCloseQuery();
    // `FormClose`: writes the user glass when changed and stores the last selection.
    void FormClose();
    // The developer mode's forced-close watch.
    void WatchForcedClose();

    // --- Product selection ----------------------------------------------------------------------

    FormChanges TypeChange(int typeIndex);                  // the type list or combo box
    FormChanges SystemChange(int systemIndex);              // the system list or combo box
    FormChanges SectionChange(int list, int sectionIndex);  // list 0-3: outer, vent, transom, bead
    FormChanges OptionsChange(bool lowProfileGaskets, bool withFoam);  // the gasket box
    FormChanges ShowAllData();                                         // Ctrl+F4
    FormChanges ShowLegacyChange(bool showLegacy);
    FormChanges MethodChange(UMethod method);  // the three method radio buttons
    FormChanges SpacerChange(int spacerIndex);
    FormChanges InfillChange(Infill infill);
    FormChanges PanelChange(int row);               // a panel grid row: row r shows panel r - 1
    FormChanges SupplierChange(int supplierIndex);  // the supplier list
    FormChanges GlassRowClick(int row);             // a glass grid row: row r shows line r - 1
    // A glass record that becomes the current glass as a row click makes it, wherever it is.
    FormChanges SelectGlassLine(std::string_view glassLine);
    // `GlassClick`: a supplier tab; selects the list entry of that caption and filters.
    FormChanges GlassClick(const std::string& caption);
    // A click on the grid's header: sorts by that column (0 "Thk" .. 7; "SEL" keeps the order).
    FormChanges GlassHeaderClick(int column);
    // Idle work: the order "All Glass" takes by the current sort column worked out ahead, so
    // that choosing the biggest list does not sort it then. Changes nothing shown.
    void GlassSortAhead();
    // After a Yes to DeleteGlassQuestion, removes the current row's glass
    // (every copy from the user glass); No changes nothing.
    FormChanges DeleteGlass();
    // The information icons show hint panel 45 (spacer bar) or 44 (U value).
    FormChanges ShowHint(int panel);

    // The glass dialog at work: what it types is rated at once (`LiveGlassEdit`); a save puts
    // the record into the user glass, replacing the selected glass when asked, shows "User Glass"
    // and makes the record the current glass.
    FormChanges LiveGlassEdit(const std::string& centrePane, const std::string& gValue);
    FormChanges SaveUserGlassRecord(const std::string& record, bool replaceSelected);
    // "Add User Glass" and "Edit Glass" mark the user glass edited as they open the dialog; edit
    // mode starts from the current glass, and replaces it only while "User Glass" is shown.
    void OpenGlassDialog() { glass_.MarkUserGlassChanged(); }
    bool UserGlassShown() const { return glass_.UserGlassShown(); }

    // The glass grid's rows are shown elsewhere (the command line's grid): what rating them
    // leaves in the calculation's state, as the window's grid leaves it after a change.
    void GlassRowsShown();

    // Writes the user glass now (after an add, edit or delete, and at close), so nothing the
    // user entered waits for the close to reach the disk; says why when it cannot.
    bool SaveUserGlass();
    // The same without a message: false with the reason in *error.
    bool WriteUserGlassFile(std::string* error);

    // --- Report side panel ------------------------------------------------------------------

    // A note of the report side panel (0 company, 1 project, 2 date): its heading, its text and
    // whether it is printed.
    FormChanges ReportNotesChange(int group, const std::string& heading, const std::string& text,
                                  bool ticked);
    FormChanges PrintInColourClick(bool colour);  // "Print in colour"

    // --- Screens
    // ----------------------------------------------------------------------------------

    // A menu bar click; `showAbout` is set when the About box is wanted.
    FormChanges MenuEntryClick(int entry, bool* showAbout);
    FormChanges TabChange(int index);
    // The developer settings panel opens (Ctrl+F8, "Show Settings", the "Settings" menu entry).
    FormChanges OpenDeveloperSettings(bool fromTabStrip = false);
    FormChanges CloseDeveloperSettings();
    // The "OK" of hint panel 45, 44 or 61.
    FormChanges HintOk(int panel);

    // --- Developer settings panel (dataset editing) --------------------------------------------

    // A section tab's text as the user left it: the section becomes its lines (a CR, an LF or a
    // CR LF ends a line) and every screen follows the new data.
    FormChanges SectionTextChange(Section section, std::string_view text);
    // `SaveClick`: writes DAZ.DAT with the next build; a refused or failed save says why and
    // changes nothing.
    FormChanges SaveClick();

    // The "Windows" tab: a box or code line typed in, "Write Uf"
    // (from the "Write Uf" button the combination is then looked up again, which
    // unmarks the boxes; otherwise they stay marked and a second press appends again), "Refresh"
    // (`RefreshFrameData`, also Enter in a code line), a matrix click (`UfMatrixClick`) and
    // `SelectCurrentCells` (`focusedGrid`: the matrix with the focus keeps its cell).
    FormChanges UfBoxChange(UfBox box, std::string text);
    FormChanges CodeLineChange(CodeLine line, std::string text);
    FormChanges WriteUfClick(bool fromButtonAdd = true);
    FormChanges RefreshFrameData();
    FormChanges UfMatrixClick(UfGrid grid, int row, int column);
    FormChanges SelectCurrentCells(int focusedGrid = -1);

    // The "Calculation" tab: `CalcGridEdit`, then the recalculation.
    FormChanges CalcGridEdit(int row, int column, std::string_view text);

    // The "Doors" tab: door grid edits (row 1-8, column 1 Uf, 2 width mm), "Get"
    // (`GetDoorData`), "Calc" (`CalculateDoor`), "Save" (`SaveDoorData`: appends the grid as a
    // door data line, then calculates) and "DrawDSER" (`DrawDoorLabel`: the label from the result
    // boxes).
    FormChanges DoorGridEdit(int row, int column, std::string_view text);
    FormChanges GetDoorData();
    FormChanges CalculateDoor();
    FormChanges SaveDoorData();
    FormChanges DrawDoorLabel();

    // The "Custom" tab: the user sections text that unlocks marked entries.
    FormChanges UserSectionsChange(std::string text);

    // Which frame data tab the current type edits: "Windows" for the casement family, "Doors"
    // otherwise.
    bool WindowsTabShown() const { return IsCasementFamily(calc_.State().type); }

    // --- State
    // ------------------------------------------------------------------------------------

    // The loaded dataset, the calculation and the product model the handlers above change.
    const Dataset& dataset() const { return dataset_; }
    const Calculation& calc() const { return calc_; }
    const ProductModel& product() const { return product_; }
    // For tests and benchmarks that set up or time what no handler does on its own: exact inputs
    // for a rating, a bare recalculation, a dataset write the screens do not follow. The window
    // and the command line change these only through the handlers.
    Dataset& datasetForTesting() { return dataset_; }
    Calculation& calcForTesting() { return calc_; }

    // The parts of the window, each with its own state: read through the const accessors,
    // changed through their named operations (most of them only through the handlers above).
    const FormLifecycle& lifecycle() const { return lifecycle_; }  // start-up and close
    FormLifecycle& lifecycle() { return lifecycle_; }
    const DeveloperPanel& developer() const { return developer_; }  // the settings panel
    DeveloperPanel& developer() { return developer_; }
    const GlassChoice& glass() const { return glass_; }  // glass and door panel choice
    GlassChoice& glass() { return glass_; }
    const FormOutputs& outputs() const { return outputs_; }          // label state, rule packs
    const ReportNotes& reportNotes() const { return reportNotes_; }  // the report side panel
    ReportNotes& reportNotes() { return reportNotes_; }
    const HintPanels& hints() const { return hints_; }   // the hint panels over the main screen
    const Screens& screens() const { return screens_; }  // screens, menu bar and panels
    Screens& screens() { return screens_; }
    // Section list thumbnails (and the names without one: the "Missing BMP" tab).
    const Thumbnails& thumbnails() const { return thumbnails_; }
    Thumbnails& thumbnails() { return thumbnails_; }

    // Where the online update check will run: sees the whole text read and its early version
    // block, may replace the text.
    void SetUpdateHook(std::function<void(std::string& bytes, const LineList& earlyVersion)> hook) {
        updateHook_ = std::move(hook);
    }

    // The window caption, also shown beside the version.
    std::string Caption() const;
    DateTime Now() const { return clock_.Now(); }
    // The build number a save would write, as the close prompt names it.
    std::string NextBuild() const;

  private:
    FormChanges AfterProductChange();
    void RestoreLastSelection();
    GlassGridContext GridContext();
    void ApplySupplier();
    void ApplyGlassRow();
    void ApplyGlassLine(std::string_view glassLine);
    void ApplySpacerDisplay();
    void ApplyMethodRule();
    void ApplyHints();
    void StoreLastSelection();
    void RefreshFrameDataTab();
    // "Write Uf" without the lookup that follows from its button: false when it was refused.
    bool WriteUf();
    FormChanges Recalculated();

    Dataset dataset_;  // replaced in place by a reload; the product model refers to this object
    Calculation calc_;
    ProductModel product_;

    DataFolders folders_;
    Settings settings_;
    const Clock& clock_;
    MainHost& host_;
    std::function<void(std::string& bytes, const LineList& earlyVersion)> updateHook_;

    Screens screens_;
    FormLifecycle lifecycle_;
    DeveloperPanel developer_;
    GlassChoice glass_;
    FormOutputs outputs_;
    ReportNotes reportNotes_;
    HintPanels hints_;
    Thumbnails thumbnails_;
};

}  // namespace daz
