#include "app/Screens.h"

#include "calc/ProductType.h"

namespace daz {

namespace {
constexpr const char* kSettings = "Settings";
constexpr int kNarrowWindow = 1200;  // px: at or below, the label preview gives way
}  // namespace

std::string_view UMethodName(UMethod method) {
    switch (method) {
        case UMethod::BR443:
            return "BR443";
        case UMethod::EN14351:
            return "EN 14351-1";
        case UMethod::DocL:
            break;
    }
    return "Doc L";
}

std::string_view ShownUMethodName(const CalcState& state) {
    if (state.method == UMethod::EN14351 && !IsCasementFamily(state.type))
        return UMethodName(UMethod::BR443);
    return UMethodName(state.method);
}

std::string UValueWithMethod(std::string_view uText, const CalcState& state) {
    return "U " + std::string(uText) + " W/m\u00b2K (" + std::string(ShownUMethodName(state)) + ")";
}

Screens::Screens(bool developerMode)
    : menu{"Specification", "DAZ Report", "U Value Report", "DAZ Label", "?"} {
    if (developerMode) {
        menu.push_back(kSettings);
        tabs.push_back(kSettings);
    }
}

void Screens::SetRatingName(bool doorsetRating) {
    const std::string kind = doorsetRating ? "DSER" : "DAZ";
    const bool reportCurrent = currentScreenName == menu[1];
    const bool labelCurrent = currentScreenName == menu[3];
    menu[1] = kind + " Report";
    menu[3] = kind + " Label";
    if (reportCurrent)
        currentScreenName = menu[1];
    if (labelCurrent)
        currentScreenName = menu[3];
}

std::string Screens::ReportName(bool uValueCertificate) const {
    return uValueCertificate ? "U Value Certificate" : menu[1];
}

Screens::MenuAction Screens::MenuEntryClick(int entry, bool loading) {
    if (loading || entry < 0 || entry >= static_cast<int>(menu.size()))
        return MenuAction::None;
    const std::string caption = menu[static_cast<size_t>(entry)];
    if (caption == "?")
        return MenuAction::ShowAbout;
    currentScreenName = caption;
    if (caption == "Specification") {
        TabChange(kSpecification, loading);
    } else if (caption == "DAZ Report" || caption == "DSER Report") {
        TabChange(kDazReport, loading);
    } else if (caption == "U Value Report") {
        TabChange(kUValueReport, loading);
    } else if (caption == "DAZ Label" || caption == "DSER Label") {
        TabChange(kLabel, loading);
    } else if (caption == kSettings) {
        currentScreenName = "Specification";
        return MenuAction::SettingsCommand;
    }
    return MenuAction::None;
}

void Screens::ShowSpecification() {
    systemListVisible = !listsAsComboBoxes;
    backButtonVisible = false;
    labelExtrasVisible = false;
    reportsButtonVisible = true;
    currentScreenName = "Specification";
    reportScreenVisible = false;
    productScreensVisible = true;
    selectionAreaVisible = true;
    labelFillsWindow = false;
}

bool Screens::TabChange(int index, bool loading, bool* settingsCommand) {
    if (settingsCommand)
        *settingsCommand = false;
    if (loading || index < 0 || index >= static_cast<int>(tabs.size()))
        return false;
    tabIndex = index;
    if (index == kDazReport || index == kUValueReport) {
        systemListVisible = false;
        backButtonVisible = true;
        reportsButtonVisible = false;
        productScreensVisible = false;
        reportScreenVisible = true;
        uValueReport = index == kUValueReport;
        currentScreenName = uValueReport ? menu[2] : menu[1];
    } else if (index == kLabel) {
        systemListVisible = false;
        backButtonVisible = true;
        labelExtrasVisible = true;
        reportsButtonVisible = false;
        currentScreenName = menu[3];
        reportScreenVisible = false;
        productScreensVisible = true;
        selectionAreaVisible = false;
        labelFillsWindow = true;
    } else {
        ShowSpecification();
        if (index == kSpecification)
            CloseSettings();
        else if (!settingsOpen && settingsCommand)
            *settingsCommand = true;
    }
    return true;
}

void Screens::OpenSettings(bool fromTabStrip) {
    settingsButtonCaption = "Hide Settings";
    settingsOpen = true;
    if (!fromTabStrip) {
        if (SettingsTab() < 0)
            tabs.push_back(kSettings);
        tabIndex = SettingsTab();
        ShowSpecification();
    }
}

void Screens::CloseSettings() {
    settingsButtonCaption = "Show Settings";
    settingsOpen = false;
}

bool Screens::MenuHighlighted(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(menu.size()))
        return false;
    if (entry == hoverEntry)
        return true;
    const std::string& caption = menu[static_cast<size_t>(entry)];
    return caption == currentScreenName || (caption == kSettings && settingsOpen);
}

bool Screens::LabelPreviewVisible(int windowWidth) const {
    return labelFillsWindow || !(windowWidth <= kNarrowWindow && selectionAreaVisible);
}

int Screens::SettingsTab() const {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] == kSettings)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace daz
