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

    // --- Opening (the dialog part of the main window's "New Glass" button) ----------------------
    // The host greys its grids and sets its user-glass-changed flag before, shows the dialog
    // modally after, and restores the grids when it closes.

    // "Add User Glass", "Add New Glass": an empty glass (4/X/4, double glazing), saved as new.
    GlassSpecChanges OpenForAdd();
    // "Edit Glass", double-click: the main window's current glass. It is replaced on save when
    // the grid shows the user glass, else (a dataset glass) saved as a new user glass.
    GlassSpecChanges OpenForEdit(const CurrentGlass& current, bool userGlassShown);

    // --- Handlers ---------------------------------------------------------------------------

    GlassSpecChanges GetMakeUpClick();            // "Get": `specIn` into the make-up boxes
    GlassSpecChanges SetMakeUpClick();            // "Set": the boxes composed into `specOut`
    GlassSpecChanges GlazingChange(bool triple);  // either radio button

    // The supplier, centre-pane or g box changed; while the dialog shows, the
    // main window rates the values at once (live edit) and the boxes are checked again.
    GlassSpecChanges SupplierChange(std::string text);
    GlassSpecChanges UgChange(std::string text);
    GlassSpecChanges GValueChange(std::string text);
    // A description typed in turns its box white.
    GlassSpecChanges DescriptionChange(std::string text);
    // Make-up box 1..5 (pane, cavity, pane, cavity, pane).
    GlassSpecChanges MakeUpBoxChange(int box, std::string text);

    // "Save": checks, saves through the host and closes; an invalid entry
    // gets the "Error" message box and red boxes, and the dialog stays open.
    GlassSpecChanges SaveClick();
    // "Cancel": red and white boxes, closes, reselects the host's row.
    GlassSpecChanges CancelClick();
    // Esc and the window's close box, as "Cancel".
    GlassSpecChanges CloseRequest();

    GlassSpecChanges AddReportClick();   // "Add Report...": copy a PDF into the glass folder
    GlassSpecChanges RefreshReport();    // report state from `reportReference` and the folder
    GlassSpecChanges OpenReportClick();  // "Open report"
    // "Validate" (valid) and "Invalidate": the report's status of today; the dialog stays open.
    GlassSpecChanges ValidateReportClick(bool valid);
    // The link label: opens the maker's web address and closes as "Cancel" does.
    GlassSpecChanges WebLinkClick();
    // The mouse over the link or the dialog: underlined while over the link.
    GlassSpecChanges WebLinkHover(bool overLink);

    // --- Controls (ARCHITECTURE.md maps the original control names to these) -----------------

    std::string windowTitle = "Glass Specification";
    std::string specIn;   // hidden: the specification as received from the main window
    EditBox supplierBox;  // supplier
    EditBox ugBox;        // centre-pane U value, W/m²K
    EditBox gBox;         // g value, a fraction or a percentage
    RadioButton doubleGlazing{"Double Glaze", true};
    RadioButton tripleGlazing{"Triple Glaze", false};
    // Make-up in mm: pane, cavity, pane, and for triple glazing cavity, pane.
    EditBox pane1MmBox{"4"}, cavity1MmBox{"4"}, pane2MmBox{"4"};
    EditBox cavity2MmBox{"4", BoxColour::White, false}, pane3MmBox{"4", BoxColour::White, false};
    EditBox descriptionBox;  // description, the text after the make-up
    // Its place in the make-up row, in pixels: after three boxes or after five.
    int descriptionLeftPx = 88;
    int descriptionWidthPx = 369;
    std::string specOut;            // hidden: the composed specification
    bool saveAsNew = true;          // hidden "New Glass": a save adds rather than replaces
    std::string reportReference;    // hidden: report reference, field 5 of the record
    TextLabel reportAddedLabel;     // "Report Added dd/mm/yyyy", or "Adding Report: Please wait"
    TextLabel reportStatusLabel;    // "Report Valid dd/mm/yyyy" or "Report Invalid dd/mm/yyyy"
    bool noReportIconShown = true;  // no report
    bool reportIconShown = false;   // the report's PDF picture
    Button addReportButton{"Add Report..."};
    Button openReportButton{"Open report", false};
    Button validateButton{"Validate", false};
    Button invalidateButton{"Invalidate", false};
    Button saveButton{"Save"};
    Button cancelButton{"Cancel"};
    TextLabel webLink{std::string(kGlassDataWebAddress)};  // the blue link label
    // "Test report expired on dd/mm/yyyy" and the like, on the clock's day; hidden without an
    // expiry. `expiryDue` says how it stands, for the view's colour.
    TextLabel expiryLabel{{}, false};
    ReportDue expiryDue = ReportDue::None;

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
