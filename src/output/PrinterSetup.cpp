#include "output/PrinterSetup.h"

#include "core/Fields.h"

namespace daz {

namespace {
constexpr int kDefaultMargin = 30;
}  // namespace

PrinterMargins ReadPrinterMargins(const MarginStore& store) {
    PrinterMargins m;
    m.top = store.Read(kMarginTop, kDefaultMargin);
    m.bottom = store.Read(kMarginBottom, kDefaultMargin);
    m.left = store.Read(kMarginLeft, kDefaultMargin);
    m.right = store.Read(kMarginRight, kDefaultMargin);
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
    SetEdit(Edit::Top, std::to_string(store_.Read(kMarginTop, kDefaultMargin)));
    SetEdit(Edit::Bottom, std::to_string(store_.Read(kMarginBottom, kDefaultMargin)));
    SetEdit(Edit::Right, std::to_string(store_.Read(kMarginRight, kDefaultMargin)));
    SetEdit(Edit::Left, std::to_string(store_.Read(kMarginLeft, kDefaultMargin)));
    checkBox1 = store_.Read(kAutoA5, 1) == 1;
    button3Visible = !AllDefault();
}

void PrinterSetupForm::Edit2Change() {
    button1Caption = "OK";
    button3Visible = !AllDefault();
}

void PrinterSetupForm::Button1Click() {
    const auto number = [](const std::string& text) {
        return ParseWholeNumber(text).value_or(kDefaultMargin);
    };
    store_.Write(kMarginTop, number(EditText(Edit::Top)));
    store_.Write(kMarginBottom, number(EditText(Edit::Bottom)));
    store_.Write(kMarginRight, number(EditText(Edit::Right)));
    store_.Write(kMarginLeft, number(EditText(Edit::Left)));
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
