// The glass specification dialog as plain state and handlers: the user creates or edits one of
// their own glass units (make-up boxes, description, supplier, centre-pane U value, g value) and
// attaches a test report PDF that can be marked validated or invalid. A save hands the record to
// the main window (GlassSpecHost); message boxes, the PDF picker and the desktop's "open" go
// through GlassSpecUi. The Qt view forwards each event to a handler and syncs what it reports.
#pragma once

#include <filesystem>
#include <string>

#include "core/Clock.h"
#include "dataset/ReportMark.h"
#include "dialogs/FormControls.h"
#include "dialogs/GlassSpecHost.h"
#include "dialogs/GlassSpecUi.h"

namespace daz {

// The maker's page of glazing data that the dialog's link label opens.
inline constexpr std::string_view kGlassDataWebAddress = "https://www.example.org/glass-data";

// Whether a handler closed the dialog, and how.
enum class GlassSpecClose { Stay, Saved, Cancelled };

// What a handler changed, so the view updates only that.
struct GlassSpecChanges {
    bool boxes = false;    // caption, box texts, radio buttons, which make-up boxes show
    bool colours = false;  // the background colours of the checked boxes
    bool report = false;   // report labels, pictures and buttons
    bool link = false;     // the link label's underline
    GlassSpecClose close = GlassSpecClose::Stay;

    GlassSpecChanges& operator|=(const GlassSpecChanges& o);
    static GlassSpecChanges All();
};

class GlassSpecForm {
  public:
    GlassSpecForm(std::filesystem::path programFolder, const Clock& clock, GlassSpecHost& host,
                  GlassSpecUi& ui);

    GlassSpecForm(const GlassSpecForm&) = delete;
    GlassSpecForm& operator=(const GlassSpecForm&) = delete;

    // --- Opening (the dialog part of the main window's `BtnNewGlass`) ----------------------
    // The host greys its grids and sets its user-glass-changed flag before, shows the dialog
    // modally after, and restores the grids when it closes.

    // "Add User Glass", "Add New Glass": an empty glass (4/X/4, double glazing), saved as new.
    GlassSpecChanges OpenForAdd();
    // "Edit Glass", double-click: the main window's current glass. It is replaced on save when
    // the grid shows the user glass, else (a dataset glass) saved as a new user glass.
    GlassSpecChanges OpenForEdit(const CurrentGlass& current, bool userGlassShown);

    // --- Handlers ---------------------------------------------------------------------------

    GlassSpecChanges Button1Click();  // "Get": `EditSpec` into the make-up boxes
    GlassSpecChanges Button2Click();  // "Set": the boxes composed into `EditSpecOut`
    GlassSpecChanges RadioButton2Click(bool triple);  // either radio button

    // `EditCPChange`: the supplier, centre-pane or g box changed; while the dialog shows, the
    // main window rates the values at once (live edit) and the boxes are checked again.
    GlassSpecChanges EditSupplierChange(std::string text);
    GlassSpecChanges EditCPChange(std::string text);
    GlassSpecChanges MemogChange(std::string text);
    // `EditSpecCleanChange`: a description typed in turns its box white.
    GlassSpecChanges EditSpecCleanChange(std::string text);
    // Make-up box 1..5 (`Memo1`..`Memo5`).
    GlassSpecChanges MemoChange(int box, std::string text);

    // `Button13Click` from "Save": checks, saves through the host and closes; an invalid entry
    // gets the "Error" message box and red boxes, and the dialog stays open.
    GlassSpecChanges BtnSaveClick();
    // `Button13Click` from "Cancel": red and white boxes, closes, reselects the host's row.
    GlassSpecChanges Button13Click();
    // `Close1Click`: Esc and the window's close box, as "Cancel".
    GlassSpecChanges Close1Click();

    GlassSpecChanges ButtonAddClick();      // "Add Report...": copy a PDF into the glass folder
    GlassSpecChanges ButtonRefreshClick();  // report state from `EditReport` and the folder
    GlassSpecChanges ButtonOpenClick();     // "Open report"
    // "Validate" (valid) and "Invalidate": the report's status of today; the dialog stays open.
    GlassSpecChanges ButtonValidateClick(bool valid);
    // The link label: opens the maker's web address and closes as "Cancel" does.
    GlassSpecChanges Label34Click();
    // `Label34MouseMove` and the dialog's own mouse move: underlined while over the link.
    GlassSpecChanges Label34MouseMove(bool overLink);

    // --- Controls (design names) ------------------------------------------------------------

    std::string Caption = "Glass Specification";
    std::string EditSpec;  // hidden: the specification as received from the main window
    EditBox EditSupplier;  // supplier
    EditBox EditCP;        // centre-pane U value, W/m²K
    EditBox Memog;         // g value, a fraction or a percentage
    RadioButton RadioButton1{"Double Glaze", true};
    RadioButton RadioButton2{"Triple Glaze", false};
    // Make-up in mm: pane, cavity, pane, and for triple glazing cavity, pane.
    EditBox Memo1{"4"}, Memo2{"4"}, Memo3{"4"};
    EditBox Memo4{"4", BoxColour::White, false}, Memo5{"4", BoxColour::White, false};
    EditBox EditSpecClean;  // description, the text after the make-up
    // Its place in the make-up row, in pixels: after three boxes or after five.
    int EditSpecCleanLeft = 88;
    int EditSpecCleanWidth = 369;
    std::string EditSpecOut;       // hidden: the composed specification
    bool CheckBox1 = true;         // hidden "New Glass": a save adds rather than replaces
    std::string EditReport;        // hidden: report reference, field 5 of the record
    TextLabel LabelAdded;          // "Report Added dd/mm/yyyy", or "Adding Report: Please wait"
    TextLabel LabelValid;          // "Report Valid dd/mm/yyyy" or "Report Invalid dd/mm/yyyy"
    bool ImageWarnVisible = true;  // no report
    bool Image1Visible = false;    // the report's PDF picture
    Button ButtonAdd{"Add Report..."};
    Button ButtonOpen{"Open report", false};
    Button ButtonValidate{"Validate", false};
    Button ButtonInvalid{"Invalidate", false};
    Button BtnSave{"Save"};
    Button Button13{"Cancel"};
    TextLabel Label34{std::string(kGlassDataWebAddress)};  // the blue link label
    // "Test report expired on dd/mm/yyyy" and the like, on the clock's day; hidden without an
    // expiry. `ExpiryDue` says how it stands, for the view's colour.
    TextLabel LabelExpiry{{}, false};
    ReportDue ExpiryDue = ReportDue::None;

    bool visible = false;  // shown (live edits reach the main window only then)

  private:
    EditBox& MakeUpBox(int box);
    GlassSpecChanges Open(const CurrentGlass& glass);
    GlassSpecChanges LiveEdit();
    // Checks the four boxes; `withSender` paints failing boxes red and passing ones white,
    // without it passing boxes turn white and failing ones keep their colour.
    std::string Validate(bool withSender);
    GlassSpecChanges Cancel();
    std::filesystem::path ReportFolder() const;

    std::filesystem::path programFolder_;
    const Clock& clock_;
    GlassSpecHost& host_;
    GlassSpecUi& ui_;
};

}  // namespace daz
