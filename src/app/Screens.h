// The screens of the main window and the menu bar that switches them: the hidden tab strip whose
// index is the current screen, the menu entries with their highlight, which panels show, the
// developer settings panel and the layout rule of the label preview. Plain state; the main form
// owns it and the view shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/CalcState.h"

namespace daz {

// The method's name beside a U value on screen: "BR443", "EN 14351-1", "Doc L".
std::string_view UMethodName(UMethod method);
// The name of the method whose U value the screens show for the product: the chosen one, but
// "BR443" for EN 14351-1 on a type outside the casement family, which is rated by BR443.
std::string_view ShownUMethodName(const CalcState& state);
// A U value on screen with its unit and the method it was worked out by: "U 1.3 W/m²K (Doc L)".
std::string UValueWithMethod(std::string_view uText, const CalcState& state);

class Screens {
  public:
    // Tab strip indexes; the "Settings" tab, when present, is the last one.
    enum Tab { kSpecification = 0, kDazReport = 1, kUValueReport = 2, kLabel = 3 };

    // What a menu click asks of the main form besides the screen change itself.
    enum class MenuAction { None, ShowAbout, SettingsCommand };

    // Menu entries in order; "Settings" only in developer mode.
    explicit Screens(bool developerMode);

    // The hidden tab strip: its captions; its index is the current screen.
    std::vector<std::string> tabs{"Window Energy Rating", "DAZ Report", "U Value Report", "Label"};
    int tabIndex = kSpecification;
    std::string currentScreenName = "Specification";
    bool uValueReport = false;  // the U value report is the one shown

    // The menu bar: captions, and the entry under the mouse (-1: none).
    std::vector<std::string> menu;
    int hoverEntry = -1;

    // What shows of the window: the specification and label screens or the report screen, the
    // buttons that switch to the reports and back, and the label screen's layout.
    bool productScreensVisible = true;  // the specification and label screens
    bool reportScreenVisible = false;   // the report screen
    bool selectionAreaVisible = true;   // the selection area beside the label preview
    bool reportsButtonVisible = true;   // "REPORTS"
    bool backButtonVisible = false;     // "<  DAZ", back to the specification
    bool labelExtrasVisible = false;    // what only the label screen shows
    bool systemListVisible = true;      // the type and system lists' column
    bool listsAsComboBoxes = false;     // the lists collapsed into combo boxes
    bool labelFillsWindow = false;      // the label fills the window's body (label screen)

    // The developer settings panel in place of the glass grid.
    bool settingsOpen = false;
    std::string settingsButtonCaption = "Show Settings";

    // The report and label entries read "DSER ..." while a doorset is rated.
    void SetRatingName(bool doorsetRating);

    // A report as the File menu and the print and export titles name it, whichever report
    // screen was viewed last: the energy rating report ("DAZ Report", "DSER Report" for a
    // doorset) or the U value report ("U Value Certificate", as its page is headed).
    std::string ReportName(bool uValueCertificate) const;

    // A click on menu entry `entry`: ignored while loading. Changes the screen name and
    // the tab, and says whether the About box or the settings command is wanted.
    MenuAction MenuEntryClick(int entry, bool loading);

    // A tab of the screens: refused (false) while loading; otherwise shows the screen of `index`.
    // `settingsCommand` is set when the "Settings" tab asks for the settings panel to open.
    bool TabChange(int index, bool loading, bool* settingsCommand = nullptr);

    // The settings panel opens or closes (`OpenDeveloperSettings`, `CloseDeveloperSettings`);
    // opening from anywhere but the tab strip makes sure the "Settings" tab exists and selects it.
    void OpenSettings(bool fromTabStrip);
    void CloseSettings();

    // Whether menu entry `entry` shows the highlight colours (the mouse over it, or its screen).
    bool MenuHighlighted(int entry) const;

    // The label preview hides at a window width of 1200 px or less beside the selection area.
    bool LabelPreviewVisible(int windowWidth) const;

    int SettingsTab() const;  // index of the "Settings" tab, -1 when there is none

  private:
    void ShowSpecification();
};

}  // namespace daz
