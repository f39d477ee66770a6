#include "output/PrinterSetup.h"

#include "core/Fields.h"

namespace daz {

namespace {
constexpr int kDefaultMargin = 30;

// Millimetres of paper a margin is measured across: 148 for left and right, 210 for top and
// bottom.
int PaperFor(std::string_view name) {
    return name == kMarginLeft || name == kMarginRight ? 148 : 210;
}

// A stored margin, the default where none is stored or the stored one is off the paper.
int ReadMargin(const MarginStore& store, std::string_view name) {
    return MarginOnPaper(store.Read(name, kDefaultMargin), PaperFor(name));
}
}  // namespace

PrinterMargins ReadPrinterMargins(const MarginStore& store) {
    PrinterMargins m;
    m.top = ReadMargin(store, kMarginTop);
    m.bottom = ReadMargin(store, kMarginBottom);
    m.left = ReadMargin(store, kMarginLeft);
    m.right = ReadMargin(store, kMarginRight);
    return m;
}

bool ReadAutoA5(const MarginStore& store) {
    return store.Read(kAutoA5, 1) == 1;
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
    SetEdit(Edit::Top, std::to_string(ReadMargin(store_, kMarginTop)));
    SetEdit(Edit::Bottom, std::to_string(ReadMargin(store_, kMarginBottom)));
    SetEdit(Edit::Right, std::to_string(ReadMargin(store_, kMarginRight)));
    SetEdit(Edit::Left, std::to_string(ReadMargin(store_, kMarginLeft)));
    checkBox1 = store_.Read(kAutoA5, 1) == 1;
    button3Visible = !AllDefault();
}

void PrinterSetupForm::Edit2Change() {
    button1Caption = "OK";
    button3Visible = !AllDefault();
}

void PrinterSetupForm::Button1Click() {
    // What is not a whole number on the paper is stored as the default.
    const auto store = [this](std::string_view name, Edit edit) {
        const int number = ParseWholeNumber(EditText(edit)).value_or(kDefaultMargin);
        store_.Write(name, MarginOnPaper(number, PaperFor(name)));
    };
    store(kMarginTop, Edit::Top);
    store(kMarginBottom, Edit::Bottom);
    store(kMarginRight, Edit::Right);
    store(kMarginLeft, Edit::Left);
    store_.Write(kAutoA5, checkBox1 ? 1 : 0);
    closeRequested = true;
}

void PrinterSetupForm::Button2Click() {
    if (printCalibrationSheet)
        printCalibrationSheet();
}

void PrinterSetupForm::Button3Click() {
    for (std::string_view name : {kMarginTop, kMarginBottom, kMarginRight, kMarginLeft})
        store_.Write(name, kDefaultMargin);
    FormShow();
}

}  // namespace daz
