/*
 * Runs the glass specification dialog as plain state driven by handlers. Each handler changes the
 * fields the view shows and returns a GlassSpecChanges that says which groups of controls to
 * redraw and whether the dialog closed. Opening fills the boxes while the dialog is hidden, splits
 * the incoming specification into the make-up boxes and reads the report state from the glass
 * folder. While the dialog is visible, edits to the supplier, U and g boxes reach the host at
 * once. Save composes specOut, checks the four boxes, hands the record to the host and writes the
 * user glass file. Cancel, the close request and the web link all reselect the host's row, so the
 * host drops the live edits.
 */
#include "dialogs/GlassSpecForm.h"

#include <system_error>

#include "calc/MakeUp.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "dataset/Pictures.h"
#include "dialogs/GlassEntry.h"
#include "dialogs/ReportAttach.h"
#include "dialogs/ReportReference.h"

namespace daz {

namespace {

// Shown in the report-added label while AddReportClick copies the PDF. The RefreshReport call that
// ends that handler replaces it.
constexpr std::string_view kAddingReport = "Adding Report: Please wait";
// Starts the message for a reference whose file is no longer a regular file in the glass folder;
// the path is appended after it.
constexpr std::string_view kReportMissing = "Unable to find report file\r\n\r";

// A passing box turns white. A failing box turns red only with withSender; otherwise it keeps its
// colour. So a live edit can clear red but never adds it.
void Paint(EditBox& box, bool ok, bool withSender) {
    if (ok)
        box.colour = BoxColour::White;
    else if (withSender)
        box.colour = BoxColour::Red;
}

}  // namespace

// Merges the changes of two handlers: each flag is ORed, and a close from o wins only when o
// actually closed, so a later Stay never undoes an earlier Saved or Cancelled.
GlassSpecChanges& GlassSpecChanges::operator|=(const GlassSpecChanges& o) {
    boxes |= o.boxes;
    colours |= o.colours;
    report |= o.report;
    link |= o.link;
    if (o.close != GlassSpecClose::Stay)
        close = o.close;
    return *this;
}

// Every group is flagged and the dialog stays open; Open returns this so the view redraws
// everything it just filled.
GlassSpecChanges GlassSpecChanges::All() {
    return GlassSpecChanges{true, true, true, true, GlassSpecClose::Stay};
}

// The clock, host and ui are held by reference, so each must outlive the form.
GlassSpecForm::GlassSpecForm(std::filesystem::path programFolder, const Clock& clock,
                             GlassSpecHost& host, GlassSpecUi& ui)
    : programFolder_(std::move(programFolder)), clock_(clock), host_(host), ui_(ui) {}

// Every report lookup, attach and open uses this folder, derived from the program folder.
std::filesystem::path GlassSpecForm::ReportFolder() const {
    return GlassFolder(programFolder_);
}

// Maps the 1-based box number to pane, cavity, pane, cavity, pane; for example box 4 gives
// cavity2MmBox. Callers must keep box within 1..5, as MakeUpBoxChange's check and GetMakeUpClick's
// loop do.
EditBox& GlassSpecForm::MakeUpBox(int box) {
    EditBox* boxes[] = {&pane1MmBox, &cavity1MmBox, &pane2MmBox, &cavity2MmBox, &pane3MmBox};
    return *boxes[box - 1];
}

// --- Opening -------------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::OpenForAdd() {
    windowTitle = "Add Glass Specification";
    // An add always creates a new user glass and never replaces the grid's selection.
    saveAsNew = true;
    // A default CurrentGlass has an empty spec, supplier, values and report reference, so every
    // box is filled from empty text.
    return Open(CurrentGlass{});
}

GlassSpecChanges GlassSpecForm::OpenForEdit(const CurrentGlass& current, bool userGlassShown) {
    windowTitle = "Edit Glass Specification";
    // Editing a dataset glass makes a new user glass; editing a user glass replaces it.
    saveAsNew = !userGlassShown;
    return Open(current);
}

// The reference is set before RefreshReport, which reads it for the labels, buttons and expiry.
// GetMakeUpClick's own change flags are dropped because All is returned.
GlassSpecChanges GlassSpecForm::Open(const CurrentGlass& glass) {
    // The boxes are filled while the dialog is hidden, so nothing reaches the main window yet.
    visible = false;
    // Kept so that a later "Get" can parse the incoming specification again after the boxes were
    // edited.
    specIn = glass.spec;
    supplierBox.text = glass.supplier;
    ugBox.text = glass.centrePane;
    gBox.text = glass.gValue;
    reportReference = glass.report;
    GetMakeUpClick();
    RefreshReport();
    // Clears red left from an earlier showing of the dialog. Validate is not run here, so no box
    // turns red on opening.
    for (EditBox* box : {&descriptionBox, &supplierBox, &ugBox, &gBox})
        box->colour = BoxColour::White;
    cancelButton.caption = "Cancel";
    saveButton.visible = true;
    // Drops a hover underline left from the last time the dialog showed.
    webLink.underlined = false;
    // Only from here on does LiveEdit forward box changes to the host.
    visible = true;
    return GlassSpecChanges::All();
}

// --- Make-up -------------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::GetMakeUpClick() {
    const MakeUp makeUp = ParseMakeUp(specIn);
    // Box n takes component n-1 of the parsed make-up.
    for (int box = 1; box <= 5; ++box)
        MakeUpBox(box).text = makeUp.components[static_cast<size_t>(box - 1)];
    // Triple glazing is chosen when the second cavity or the third pane holds any text. For
    // example "4", "16", "4", "", "" reads as double glazing.
    const bool doubleGlazed = cavity2MmBox.text.empty() && pane3MmBox.text.empty();
    GlassSpecChanges changes = GlazingChange(!doubleGlazed);
    descriptionBox.text = makeUp.description;
    return changes;
}

GlassSpecChanges GlassSpecForm::SetMakeUpClick() {
    // Uses all five boxes, and tripleGlazing tells the composer which glazing applies. Nothing on
    // screen changes, so no flags are returned.
    specOut = ComposeSpecification(
        {pane1MmBox.text, cavity1MmBox.text, pane2MmBox.text, cavity2MmBox.text, pane3MmBox.text},
        tripleGlazing.checked, descriptionBox.text);
    return {};
}

GlassSpecChanges GlassSpecForm::GlazingChange(bool triple) {
    doubleGlazing.checked = !triple;
    tripleGlazing.checked = triple;
    cavity2MmBox.visible = triple;
    pane3MmBox.visible = triple;
    // Double glazing puts the description at 88 px with a width of 369; triple glazing moves it to
    // 136 px and narrows it to 321. Both end at 457 px, so the row's right edge stays put.
    descriptionLeftPx = triple ? 136 : 88;
    descriptionWidthPx = triple ? 321 : 369;
    GlassSpecChanges changes;
    changes.boxes = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::MakeUpBoxChange(int box, std::string text) {
    // Numbers outside 1..5 are ignored. Neither path asks for a redraw, since the view already
    // shows what was typed.
    if (box < 1 || box > 5)
        return {};
    MakeUpBox(box).text = std::move(text);
    return {};
}

// --- Live edit and checks ------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::SupplierChange(std::string text) {
    supplierBox.text = std::move(text);
    return LiveEdit();
}

GlassSpecChanges GlassSpecForm::UgChange(std::string text) {
    ugBox.text = std::move(text);
    return LiveEdit();
}

GlassSpecChanges GlassSpecForm::GValueChange(std::string text) {
    gBox.text = std::move(text);
    return LiveEdit();
}

GlassSpecChanges GlassSpecForm::LiveEdit() {
    // Open fills the boxes while the dialog is hidden, so the host hears nothing until it shows.
    // After the host rates the U text and the converted g value, Validate(false) may whiten boxes
    // that now pass, hence the colours flag.
    if (!visible)
        return {};
    host_.LiveEdit(ugBox.text, LiveGValue(gBox.text));
    Validate(false);
    GlassSpecChanges changes;
    changes.colours = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::DescriptionChange(std::string text) {
    descriptionBox.text = std::move(text);
    GlassSpecChanges changes;
    // Text that is blank after trimming leaves the colour alone. An already-white box reports no
    // change. The description is never passed to the host.
    if (!TrimView(descriptionBox.text).empty() && descriptionBox.colour != BoxColour::White) {
        descriptionBox.colour = BoxColour::White;
        changes.colours = true;
    }
    return changes;
}

std::string GlassSpecForm::Validate(bool withSender) {
    // Each box is painted by its own check result. The joined messages come back, and an empty
    // string means every check passed.
    const GlassEntryCheck check =
        CheckGlassEntry(descriptionBox.text, supplierBox.text, gBox.text, ugBox.text);
    Paint(descriptionBox, check.descriptionOk, withSender);
    Paint(supplierBox, check.supplierOk, withSender);
    Paint(gBox, check.gValueOk, withSender);
    Paint(ugBox, check.centrePaneOk, withSender);
    return check.messages;
}

// --- Save and cancel -----------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::SaveClick() {
    GlassSpecChanges changes;
    // Set up front because Validate(true) repaints the boxes on both the failing and the saving
    // path.
    changes.colours = true;
    // specOut must be composed from the current boxes before it goes into the record below.
    SetMakeUpClick();
    const std::string messages = Validate(true);
    // On any failure the messages follow the invalid-entry heading. The dialog stays open, because
    // close remains Stay.
    if (!messages.empty()) {
        ui_.ShowMessage("Error", std::string(kInvalidEntryHeading) + messages,
                        GlassSpecUi::Buttons::Ok);
        return changes;
    }
    const std::string g = SavedGValue(gBox.text);
    // SavedGValue may give the g text another form for storage. GValueChange then updates the box
    // and live-edits the host with it, and boxes is flagged so the view shows the new text.
    if (g != gBox.text) {
        changes |= GValueChange(g);
        changes.boxes = true;
    }
    // saveAsNew false asks the host to replace the selected grid glass; true appends a new one.
    host_.SaveGlass(GlassRecord(specOut, supplierBox.text, ugBox.text, gBox.text, reportReference),
                    !saveAsNew);
    // The record is in the list whatever happens to the file: a failed write is said, and the
    // file is written again when the program closes.
    if (std::string error; !host_.WriteUserGlassFile(&error)) {
        ui_.ShowMessage("Error", "Your glass list was not saved: " + error,
                        GlassSpecUi::Buttons::Ok);
    }
    visible = false;
    changes.close = GlassSpecClose::Saved;
    return changes;
}

GlassSpecChanges GlassSpecForm::CancelClick() {
    return Cancel();
}

GlassSpecChanges GlassSpecForm::CloseRequest() {
    return Cancel();
}

GlassSpecChanges GlassSpecForm::Cancel() {
    // The boxes are painted red or white even though the dialog closes, and the messages are
    // discarded.
    Validate(true);
    visible = false;
    host_.ReselectCurrentRow();
    GlassSpecChanges changes;
    changes.colours = true;
    changes.close = GlassSpecClose::Cancelled;
    return changes;
}

// --- Test report ---------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::RefreshReport() {
    // An empty reference names no report, even if the folder happens to hold a ".pdf"; one that
    // is not a plain name names nothing in the folder.
    std::error_code ec;
    // Nothing comes back for an empty or non-plain reference. An error from is_regular_file lands
    // in ec and reads as no report.
    const auto file = ReportFile(ReportFolder(), reportReference);
    const bool present = file && std::filesystem::is_regular_file(*file, ec);
    // present switches between two sets: the open, validate and invalidate buttons with the labels
    // and report icon, or the add button with the no-report icon.
    openReportButton.visible = present;
    validateButton.visible = present;
    invalidateButton.visible = present;
    reportAddedLabel.visible = present;
    reportStatusLabel.visible = present;
    reportIconShown = present;
    addReportButton.visible = !present;
    noReportIconShown = !present;
    // Captions are set even while hidden; an empty reference gives an empty added text.
    reportAddedLabel.caption = ReportAddedText(reportReference);
    reportStatusLabel.caption = ReportStatusText(reportReference);
    const ReportMark mark = ReadReportMark(reportReference);
    // The expiry state and its text come from the same mark and the same clock reading's day.
    expiryDue = ReportDueOn(mark, clock_.Now());
    expiryLabel.caption = ReportDueText(mark, clock_.Now());
    expiryLabel.visible = !expiryLabel.caption.empty();
    GlassSpecChanges changes;
    changes.report = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::AddReportClick() {
    const auto pdf = ui_.ChoosePdf();
    // A cancelled picker changes nothing.
    if (!pdf)
        return {};
    // The adding text replaces the add button, and ShowNow paints it before the copy, which may
    // take a moment.
    addReportButton.visible = false;
    reportAddedLabel.caption = std::string(kAddingReport);
    reportAddedLabel.visible = true;
    ui_.ShowNow();
    const AttachedReport attached = AttachReport(*pdf, ReportFolder(), clock_.Now());
    // An empty stem means nothing was copied, and the old reference stays. On success the
    // reference becomes the bare stem, so any earlier status or expiry is dropped.
    if (attached.stem.empty()) {
        ui_.ShowMessage("Error", "The test report was not attached: " + attached.error,
                        GlassSpecUi::Buttons::Ok);
    } else {
        reportReference = attached.stem;
    }
    // On both paths the buttons and labels are rebuilt from the reference and the folder.
    return RefreshReport();
}

GlassSpecChanges GlassSpecForm::OpenReportClick() {
    const auto found = ReportFile(ReportFolder(), reportReference);
    if (!found) {
        ui_.ShowMessage("Error",
                        "The test report reference \"" + reportReference +
                            "\" does not name a file in the glass folder " +
                            PathToUtf8(ReportFolder()),
                        GlassSpecUi::Buttons::Ok);
        // Refreshing here hides the report buttons for a reference that names nothing.
        return RefreshReport();
    }
    const std::filesystem::path& file = *found;
    std::error_code ec;
    // An error reading the file's status counts as the file being gone.
    if (!std::filesystem::is_regular_file(file, ec)) {
        ui_.ShowMessage("Error", std::string(kReportMissing) + PathToUtf8(file),
                        GlassSpecUi::Buttons::OkCancel);
        // The report went away while the dialog was open: offer to attach one again.
        return RefreshReport();
    }
    if (!ui_.OpenDocument(file)) {
        ui_.ShowMessage("Error", "No program could open the report file " + PathToUtf8(file),
                        GlassSpecUi::Buttons::Ok);
    }
    return {};
}

GlassSpecChanges GlassSpecForm::ValidateReportClick(bool valid) {
    // The buttons show only while the report file exists; a status needs a report.
    if (!ReportFile(ReportFolder(), reportReference))
        return {};
    // Any old status is replaced by today's mark, and an expiry is kept. The new reference stays
    // in the form until a save hands it to the host.
    reportReference = WithReportStatus(reportReference, valid, clock_.Now());
    GlassSpecChanges changes = RefreshReport();
    Validate(true);
    host_.ReselectCurrentRow();
    changes.colours = true;
    return changes;
}

// --- Link label ----------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::WebLinkHover(bool overLink) {
    // Repeated moves that do not cross the link's edge ask for no redraw.
    if (webLink.underlined == overLink)
        return {};
    webLink.underlined = overLink;
    GlassSpecChanges changes;
    changes.link = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::WebLinkClick() {
    ui_.OpenAddress(std::string(kGlassDataWebAddress));
    // Closing without a save: the main window's glass goes back to its grid row, as on
    // "Cancel", so that live edits do not stay in the rating.
    visible = false;
    host_.ReselectCurrentRow();
    GlassSpecChanges changes;
    // Unlike Cancel, the boxes are not checked or repainted here, so no colours flag is set.
    changes.close = GlassSpecClose::Cancelled;
    return changes;
}

}  // namespace daz
