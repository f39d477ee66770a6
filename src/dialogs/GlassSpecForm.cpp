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

constexpr std::string_view kAddingReport = "Adding Report: Please wait";
constexpr std::string_view kReportMissing = "Unable to find report file\r\n\r";

void Paint(EditBox& box, bool ok, bool withSender) {
    if (ok)
        box.colour = BoxColour::White;
    else if (withSender)
        box.colour = BoxColour::Red;
}

}  // namespace

GlassSpecChanges& GlassSpecChanges::operator|=(const GlassSpecChanges& o) {
    boxes |= o.boxes;
    colours |= o.colours;
    report |= o.report;
    link |= o.link;
    if (o.close != GlassSpecClose::Stay)
        close = o.close;
    return *this;
}

GlassSpecChanges GlassSpecChanges::All() {
    return GlassSpecChanges{true, true, true, true, GlassSpecClose::Stay};
}

GlassSpecForm::GlassSpecForm(std::filesystem::path programFolder, const Clock& clock,
                             GlassSpecHost& host, GlassSpecUi& ui)
    : programFolder_(std::move(programFolder)), clock_(clock), host_(host), ui_(ui) {}

std::filesystem::path GlassSpecForm::ReportFolder() const {
    return GlassFolder(programFolder_);
}

EditBox& GlassSpecForm::MakeUpBox(int box) {
    EditBox* boxes[] = {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5};
    return *boxes[box - 1];
}

// --- Opening -------------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::OpenForAdd() {
    Caption = "Add Glass Specification";
    CheckBox1 = true;
    return Open(CurrentGlass{});
}

GlassSpecChanges GlassSpecForm::OpenForEdit(const CurrentGlass& current, bool userGlassShown) {
    Caption = "Edit Glass Specification";
    // Editing a dataset glass makes a new user glass; editing a user glass replaces it.
    CheckBox1 = !userGlassShown;
    return Open(current);
}

GlassSpecChanges GlassSpecForm::Open(const CurrentGlass& glass) {
    // The boxes are filled while the dialog is hidden, so nothing reaches the main window yet.
    visible = false;
    EditSpec = glass.spec;
    EditSupplier.text = glass.supplier;
    EditCP.text = glass.centrePane;
    Memog.text = glass.gValue;
    EditReport = glass.report;
    Button1Click();
    ButtonRefreshClick();
    for (EditBox* box : {&EditSpecClean, &EditSupplier, &EditCP, &Memog})
        box->colour = BoxColour::White;
    Button13.caption = "Cancel";
    BtnSave.visible = true;
    Label34.underlined = false;
    visible = true;
    return GlassSpecChanges::All();
}

// --- Make-up -------------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::Button1Click() {
    const MakeUp makeUp = ParseMakeUp(EditSpec);
    for (int box = 1; box <= 5; ++box)
        MakeUpBox(box).text = makeUp.components[static_cast<size_t>(box - 1)];
    const bool doubleGlazed = Memo4.text.empty() && Memo5.text.empty();
    GlassSpecChanges changes = RadioButton2Click(!doubleGlazed);
    EditSpecClean.text = makeUp.description;
    return changes;
}

GlassSpecChanges GlassSpecForm::Button2Click() {
    EditSpecOut = ComposeSpecification({Memo1.text, Memo2.text, Memo3.text, Memo4.text, Memo5.text},
                                       RadioButton2.checked, EditSpecClean.text);
    return {};
}

GlassSpecChanges GlassSpecForm::RadioButton2Click(bool triple) {
    RadioButton1.checked = !triple;
    RadioButton2.checked = triple;
    Memo4.visible = triple;
    Memo5.visible = triple;
    EditSpecCleanLeft = triple ? 136 : 88;
    EditSpecCleanWidth = triple ? 321 : 369;
    GlassSpecChanges changes;
    changes.boxes = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::MemoChange(int box, std::string text) {
    if (box < 1 || box > 5)
        return {};
    MakeUpBox(box).text = std::move(text);
    return {};
}

// --- Live edit and checks ------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::EditSupplierChange(std::string text) {
    EditSupplier.text = std::move(text);
    return LiveEdit();
}

GlassSpecChanges GlassSpecForm::EditCPChange(std::string text) {
    EditCP.text = std::move(text);
    return LiveEdit();
}

GlassSpecChanges GlassSpecForm::MemogChange(std::string text) {
    Memog.text = std::move(text);
    return LiveEdit();
}

GlassSpecChanges GlassSpecForm::LiveEdit() {
    if (!visible)
        return {};
    host_.LiveEdit(EditCP.text, LiveGValue(Memog.text));
    Validate(false);
    GlassSpecChanges changes;
    changes.colours = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::EditSpecCleanChange(std::string text) {
    EditSpecClean.text = std::move(text);
    GlassSpecChanges changes;
    if (!TrimView(EditSpecClean.text).empty() && EditSpecClean.colour != BoxColour::White) {
        EditSpecClean.colour = BoxColour::White;
        changes.colours = true;
    }
    return changes;
}

std::string GlassSpecForm::Validate(bool withSender) {
    const GlassEntryCheck check =
        CheckGlassEntry(EditSpecClean.text, EditSupplier.text, Memog.text, EditCP.text);
    Paint(EditSpecClean, check.descriptionOk, withSender);
    Paint(EditSupplier, check.supplierOk, withSender);
    Paint(Memog, check.gValueOk, withSender);
    Paint(EditCP, check.centrePaneOk, withSender);
    return check.messages;
}

// --- Save and cancel -----------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::BtnSaveClick() {
    GlassSpecChanges changes;
    changes.colours = true;
    Button2Click();
    const std::string messages = Validate(true);
    if (!messages.empty()) {
        ui_.ShowMessage("Error", std::string(kInvalidEntryHeading) + messages,
                        GlassSpecUi::Buttons::Ok);
        return changes;
    }
    const std::string g = SavedGValue(Memog.text);
    if (g != Memog.text) {
        changes |= MemogChange(g);
        changes.boxes = true;
    }
    host_.SaveGlass(
        GlassRecord(EditSpecOut, EditSupplier.text, EditCP.text, Memog.text, EditReport),
        !CheckBox1);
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

GlassSpecChanges GlassSpecForm::Button13Click() {
    return Cancel();
}

GlassSpecChanges GlassSpecForm::Close1Click() {
    return Cancel();
}

GlassSpecChanges GlassSpecForm::Cancel() {
    Validate(true);
    visible = false;
    host_.ReselectCurrentRow();
    GlassSpecChanges changes;
    changes.colours = true;
    changes.close = GlassSpecClose::Cancelled;
    return changes;
}

// --- Test report ---------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::ButtonRefreshClick() {
    // An empty reference names no report, even if the folder happens to hold a ".pdf"; one that
    // is not a plain name names nothing in the folder.
    std::error_code ec;
    const auto file = ReportFile(ReportFolder(), EditReport);
    const bool present = file && std::filesystem::is_regular_file(*file, ec);
    ButtonOpen.visible = present;
    ButtonValidate.visible = present;
    ButtonInvalid.visible = present;
    LabelAdded.visible = present;
    LabelValid.visible = present;
    Image1Visible = present;
    ButtonAdd.visible = !present;
    ImageWarnVisible = !present;
    LabelAdded.caption = ReportAddedText(EditReport);
    LabelValid.caption = ReportStatusText(EditReport);
    const ReportMark mark = ReadReportMark(EditReport);
    ExpiryDue = ReportDueOn(mark, clock_.Now());
    LabelExpiry.caption = ReportDueText(mark, clock_.Now());
    LabelExpiry.visible = !LabelExpiry.caption.empty();
    GlassSpecChanges changes;
    changes.report = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::ButtonAddClick() {
    const auto pdf = ui_.ChoosePdf();
    if (!pdf)
        return {};
    ButtonAdd.visible = false;
    LabelAdded.caption = std::string(kAddingReport);
    LabelAdded.visible = true;
    ui_.ShowNow();
    const AttachedReport attached = AttachReport(*pdf, ReportFolder(), clock_.Now());
    if (attached.stem.empty()) {
        ui_.ShowMessage("Error", "The test report was not attached: " + attached.error,
                        GlassSpecUi::Buttons::Ok);
    } else {
        EditReport = attached.stem;
    }
    return ButtonRefreshClick();
}

GlassSpecChanges GlassSpecForm::ButtonOpenClick() {
    const auto found = ReportFile(ReportFolder(), EditReport);
    if (!found) {
        ui_.ShowMessage("Error",
                        "The test report reference \"" + EditReport +
                            "\" does not name a file in the glass folder " +
                            PathToUtf8(ReportFolder()),
                        GlassSpecUi::Buttons::Ok);
        return ButtonRefreshClick();
    }
    const std::filesystem::path& file = *found;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        ui_.ShowMessage("Error", std::string(kReportMissing) + PathToUtf8(file),
                        GlassSpecUi::Buttons::OkCancel);
        // The report went away while the dialog was open: offer to attach one again.
        return ButtonRefreshClick();
    }
    if (!ui_.OpenDocument(file)) {
        ui_.ShowMessage("Error", "No program could open the report file " + PathToUtf8(file),
                        GlassSpecUi::Buttons::Ok);
    }
    return {};
}

GlassSpecChanges GlassSpecForm::ButtonValidateClick(bool valid) {
    // The buttons show only while the report file exists; a status needs a report.
    if (!ReportFile(ReportFolder(), EditReport))
        return {};
    EditReport = WithReportStatus(EditReport, valid, clock_.Now());
    GlassSpecChanges changes = ButtonRefreshClick();
    Validate(true);
    host_.ReselectCurrentRow();
    changes.colours = true;
    return changes;
}

// --- Link label ----------------------------------------------------------------------------

GlassSpecChanges GlassSpecForm::Label34MouseMove(bool overLink) {
    if (Label34.underlined == overLink)
        return {};
    Label34.underlined = overLink;
    GlassSpecChanges changes;
    changes.link = true;
    return changes;
}

GlassSpecChanges GlassSpecForm::Label34Click() {
    ui_.OpenAddress(std::string(kGlassDataWebAddress));
    // Closing without a save: the main window's glass goes back to its grid row, as on
    // "Cancel", so that live edits do not stay in the rating.
    visible = false;
    host_.ReselectCurrentRow();
    GlassSpecChanges changes;
    changes.close = GlassSpecClose::Cancelled;
    return changes;
}

}  // namespace daz
