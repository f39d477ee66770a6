// The About window as plain state: the splash and progress window of the load, and the modal
// About box with the release, the dataset's build and date, the count-up of its simulations,
// the update preferences and the help button. The update check itself writes the status lines
// and the progress.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DataFolders.h"
#include "dataset/Dataset.h"
#include "settings/Settings.h"

namespace daz {

class AboutForm {
  public:
    AboutForm(SettingsStore& store, DataFolders folders);
    // One folder for everything.
    AboutForm(SettingsStore& store, const std::filesystem::path& folder)
        : AboutForm(store, SingleDataFolder(folder)) {}

    // The release and the dataset's version lines 2, 3 and 4 into the fields. The count-up
    // starts here, once the dataset gives its simulation count: started with the window, before
    // the load, it would find no count and stop at once. Another count (a new dataset) counts
    // up again from 0; a dataset without a number shows its text as it is.
    void ShowVersion(std::string_view release, const Dataset& dataset);

    // Every 2 ms while `countingUp`: the count-up races towards the simulation
    // count and stops there. `randomDigit` gives 0..8.
    void CountUpTick(const std::function<int()>& randomDigit);
    // Whether the count-up still runs (the view's timer ticks only then).
    bool countingUp = false;

    // A click on the pictures closes the window only as a splash.
    bool PictureClickCloses() const { return !button1Visible; }

    // The automatic update preference, "1" or "0".
    void AutoUpdateChange(bool checked);
    // "Send anonymous usage report": whether the start-up sends it.
    void UsageReportChange(bool checked);

    // "Help": the help document when a glass folder holds one (the program's, then the user's),
    // else nothing (the view then shows the contact message).
    std::optional<std::filesystem::path> HelpDocument() const;

    // The data folders in use, a line each (DescribeDataFolders).
    std::vector<std::string> folderLines;

    // Fields.
    std::string edit3;        // release
    std::string edit1;        // dataset build
    std::string edit2;        // dataset date
    std::string edit5;        // simulation count, the count-up's target
    std::string edit4 = "0";  // count-up display
    std::string labelVersion;
    std::string labelBuild;
    bool checkBoxUpdate = true;
    bool checkBoxReport = true;
    bool button1Visible = false;  // "OK"
    bool button2Visible = false;  // "Help"
    bool buttonUpdateCheckVisible = false;
    bool progressPanelVisible = true;
    int progress = 0;
    int progressMaximum = 100;

    // The splash during a load, the About box afterwards.
    void StartSplash();
    void FinishLoad();
    void ShowAsAboutBox() { button1Visible = true; }

  private:
    Settings settings_;
    DataFolders folders_;
    long long counter_ = 0;
};

// The contact text of "Help" when there is no help document.
inline constexpr std::string_view kHelpContactText =
    "For help with the program, contact the DAZ Data Services helpdesk.\n"
    "For the rating scheme, contact the scheme's technical office.";

}  // namespace daz
