#include "output/PrinterSetup.h"

#include "core/Fields.h"

namespace daz {

namespace {
constexpr int kDefaultMargin = 30;

// Millimetres of paper a margin is measured across: 148 for left and right, 210 for top and
// bottom.
int PaperFor(PrinterValue value) {
    return value == PrinterValue::MarginLeft || value == PrinterValue::MarginRight ? 148 : 210;
}

// A stored margin, the default where none is stored or the stored one is off the paper.
int ReadMargin(const MarginStore& store, PrinterValue value) {
    return MarginOnPaper(store.Read(value), PaperFor(value));
}
}  // namespace

PrinterMargins ReadPrinterMargins(const MarginStore& store) {
    PrinterMargins m;
    m.top = ReadMargin(store, PrinterValue::MarginTop);
    m.bottom = ReadMargin(store, PrinterValue::MarginBottom);
    m.left = ReadMargin(store, PrinterValue::MarginLeft);
    m.right = ReadMargin(store, PrinterValue::MarginRight);
    return m;
}

bool ReadAutoA5(const MarginStore& store) {
    return store.Read(PrinterValue::AutoA5) == 1;
}

void PrinterSetupForm::SetEdit(Edit edit, std::string_view text) {
    std::string& target = edits_[static_cast<size_t>(edit)];
    // Like an edit box, only a different text is a change.
    if (target == text)
        return;
    target = std::string(text);
    Edit2Change();
}

bool PrinterSetupForm::AllDefault() const {
    for (const std::string& text : edits_) {
        if (text != "30")
            return false;
    }
    return true;
}

void PrinterSetupForm::FormShow() {
    SetEdit(Edit::Top, std::to_string(ReadMargin(store_, PrinterValue::MarginTop)));
    SetEdit(Edit::Bottom, std::to_string(ReadMargin(store_, PrinterValue::MarginBottom)));
    SetEdit(Edit::Right, std::to_string(ReadMargin(store_, PrinterValue::MarginRight)));
    SetEdit(Edit::Left, std::to_string(ReadMargin(store_, PrinterValue::MarginLeft)));
    checkBox1 = store_.Read(PrinterValue::AutoA5) == 1;
    button3Visible = !AllDefault();
}

void PrinterSetupForm::Edit2Change() {
    button1Caption = "OK";
    button3Visible = !AllDefault();
}

void PrinterSetupForm::Button1Click() {
    // What is not a whole number on the paper is stored as the default.
    const auto store = [this](PrinterValue name, Edit edit) {
        const int number = ParseWholeNumber(EditText(edit)).value_or(kDefaultMargin);
        store_.Write(name, MarginOnPaper(number, PaperFor(name)));
    };
    store(PrinterValue::MarginTop, Edit::Top);
    store(PrinterValue::MarginBottom, Edit::Bottom);
    store(PrinterValue::MarginRight, Edit::Right);
    store(PrinterValue::MarginLeft, Edit::Left);
    store_.Write(PrinterValue::AutoA5, checkBox1 ? 1 : 0);
    closeRequested = true;
}

void PrinterSetupForm::Button2Click() {
    if (printCalibrationSheet)
        printCalibrationSheet();
}

void PrinterSetupForm::Button3Click() {
    for (PrinterValue name : {PrinterValue::MarginTop, PrinterValue::MarginBottom,
                              PrinterValue::MarginRight, PrinterValue::MarginLeft})
        store_.Write(name, kDefaultMargin);
    FormShow();
}

}  // namespace daz
