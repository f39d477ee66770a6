// The update steps of the start-up as the window runs them: the superseded test and the check
// decision before the dataset is split (a downloaded dataset replaces the text being loaded), the
// backup kept until the new dataset has loaded, the usage report and the tidy-up of numbered
// copies after initialisation, and the program download polled by a timer.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/Lines.h"
#include "online/Fetch.h"
#include "online/Ports.h"
#include "online/ProgramDownload.h"
#include "online/UpdateDecisions.h"
#include "online/UsageReport.h"
#include "settings/Settings.h"

namespace daz::online {

struct UpdatePorts {
    HttpFetcher& http;
    BackgroundFetcher& download;  // the program package
    BackgroundFetcher& report;    // the usage report, whose answer is not read
    CommandRunner& runner;
    Files& files;
};

struct UpdateSetup {
    std::filesystem::path programFolder;  // where a program update installs
    // Where DAZ.DAT and its backup live (the user's data folder); "" for the program folder.
    std::filesystem::path datasetFolder;
    std::filesystem::path executable;     // the running program
    std::filesystem::path extractor;      // an installed console extractor ("": fetch one)
    std::string indexAddress;             // IndexAddress(setting, environment)
    long releaseNumber = kReleaseNumber;  // the About window's release field
    bool developerBuild = false;          // the developer's own build checks only on request
    // The limits of the downloads (the settings may raise the caps).
    DownloadKind indexDownload = kIndexDownload;
    DownloadKind datasetDownload = kDatasetDownload;
    DownloadKind programDownload = kProgramDownload;
};

// What the poll asks the window to do.
struct PollResult {
    bool changed = false;                               // status lines or progress changed
    bool finished = false;                              // the download ended (installed or failed)
    std::optional<std::filesystem::path> offerToStart;  // the installed numbered copy
};

class UpdateService {
  public:
    UpdateService(UpdatePorts ports, Settings& settings, const Clock& clock, UpdateSetup setup);

    // Steps before the split: the silent superseded test, the days since the last check, whether
    // this run may replace the program; then the check when due. A downloaded dataset replaces
    // `bytes` (and DAZ.DAT, the old file kept as the backup).
    void BeforeSplit(std::string& bytes, const LineList& earlyVersion, bool checkNowPressed);
    // After the load: a new dataset that loaded drops the backup; one that did not is put back.
    void AfterLoad(bool loaded);
    // After initialisation: the usage report (when allowed and the check ran, or a numbered
    // copy), and the tidy-up of numbered copies unless a program download started.
    void AfterInitialise(UsageReport report);
    // The 1-second timer: hands a finished background fetch to the download and installs the
    // package when it is complete.
    PollResult Poll();
    // A program download is under way (the About window stays as its progress window).
    bool Downloading() const { return download_.IsRunning(); }

    bool superseded = false;       // the loaded dataset's version block says so
    bool checkRan = false;         // in this run
    bool downloadStarted = false;  // a program download started in this run
    bool datasetReplaced = false;  // the last check wrote a new DAZ.DAT
    bool numberedCopy = false;
    // Asked with the current dataset's bytes and the downloaded ones before the download replaces
    // DAZ.DAT: nullopt installs it, a text keeps the current data and is the dataset status line.
    std::function<std::optional<std::string>(const std::string& current,
                                             const std::string& downloaded)>
        acceptDataset;
    std::string labelVersion;  // the program status line
    std::string labelBuild;    // the dataset status line
    int progress = 0;          // the About window's bar, 0 to 100

  private:
    void RunCheck(std::string& bytes, long build);
    void StartFetch(const ProgramDownload::Step& step);
    const std::filesystem::path& DatasetFolder() const;

    UpdatePorts ports_;
    Settings& settings_;
    const Clock& clock_;
    UpdateSetup setup_;
    IndexSession index_;
    ProgramDownload download_;
    int pollTicks_ = 0;
};

}  // namespace daz::online
