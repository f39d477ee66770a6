/*
 * Connects the update service to the form, the About window and Qt. The constructor builds the
 * service's setup from the form's folders and the stored settings. It hands the service the Qt
 * adapters as ports and installs two callbacks: the dataset-acceptance question and the form's
 * update hook. After each load, AfterLoad passes the load's outcome to the service, shows the
 * superseded notice and sends the usage report. CheckNow repeats the whole load with `checkNow_`
 * set, and the hook passes that flag on. A one-second timer drives Poll, and ShowStatus copies the
 * service's status into `about_` before calling `syncAbout_`.
 */
#include "gui/main/OnlineServices.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include "app/ProductCompliance.h"
#include "app/UpdateImpact.h"
#include "core/OrderedWork.h"
#include "core/Utf8Path.h"
#include "gui/main/Dialogs.h"
#include "online/ActivityLog.h"
#include "online/UpdateDecisions.h"
#include "online/WebLinks.h"

namespace daz::gui {

namespace {

// Changed products Show lists; the rest are counted.
constexpr size_t kMostShown = 5000;

// An unset variable gives an empty string.
std::string Environment(const char* name) {
    return QProcessEnvironment::systemEnvironment().value(name).toStdString();
}

std::string VersionLine(const Dataset& dataset, size_t line) {
    const auto& version = dataset.Lines(Section::Version);
    return version.size() > line ? std::string(version[line]) : std::string();
}

}  // namespace

OnlineServices::OnlineServices(MainForm& form, AboutForm& about, SettingsStore& store,
                               const Clock& clock, Dialogs& dialogs,
                               std::function<void()> syncAbout)
    : form_(form),
      about_(about),
      dialogs_(dialogs),
      settings_(store),
      syncAbout_(std::move(syncAbout)) {
    online::UpdateSetup setup;
    setup.programFolder = form.ProgramFolder();
    setup.datasetFolder = form.UserFolder();
    setup.executable = Utf8ToPath(QCoreApplication::applicationFilePath().toStdString());
    setup.extractor = InstalledExtractor();
    // The index address comes from the stored setting together with the environment variable; each
    // download limit combines a built-in value with the stored MiB setting.
    setup.indexAddress =
        online::IndexAddress(settings_.UpdateIndex(), Environment(online::kIndexVariable.data()));
    setup.indexDownload =
        online::WithCapOfAtLeast(online::kIndexDownload, settings_.DownloadCapIndexMiB());
    setup.datasetDownload =
        online::WithCapOfAtLeast(online::kDatasetDownload, settings_.DownloadCapDatasetMiB());
    setup.programDownload =
        online::WithCapOfAtLeast(online::kProgramDownload, settings_.DownloadCapProgramMiB());
    // The adapter members are declared before `service_`, so they are constructed before it and
    // destroyed after it.
    service_ = std::make_unique<online::UpdateService>(
        online::UpdatePorts{http_, download_, report_, runner_, files_}, settings_, clock, setup);
    service_->acceptDataset = [this](const std::string& current, const std::string& downloaded) {
        return AskImpact(current, downloaded);
    };
    // The form calls this during each load with the dataset bytes and early lines; `checkNow_`
    // tells the service whether the check is forced.
    form_.SetUpdateHook([this](std::string& bytes, const LineList& early) {
        service_->BeforeSplit(bytes, early, checkNow_);
        ShowStatus();
    });
    poll_.setInterval(1000);
    connect(&poll_, &QTimer::timeout, this, &OnlineServices::Poll);
    poll_.start();
}

OnlineServices::~OnlineServices() {
    // Removes the hook so that a later load cannot call into this destroyed object.
    form_.SetUpdateHook(nullptr);
}

std::optional<std::string> OnlineServices::AskImpact(const std::string& current,
                                                     const std::string& downloaded) {
    DiffOptions options;
    options.systems = ImpactSystemsFrom(settings_.ImpactSystems());
    options.jobs = HardwareJobs();
    options.filter.userSections = form_.product().visibility.userSections;
    const ComplianceChoice choice = ComplianceChoiceOf(settings_, form_.clock());
    options.rule = RuleOn(form_.outputs().rulePacks(), choice.nation, choice.date);
    options.progress = [this](uint64_t done, uint64_t total) {
        // Progress is in thousandths: 250 done of 1000 gives 250. A total of 0 is raised to 1 so
        // the division is defined.
        return dialogs_.ShowProgress(nullptr, "Comparing the products of the new dataset...",
                                     static_cast<int>(done * 1000 / std::max<uint64_t>(total, 1)));
    };
    const DatasetDiffList impact = ImpactOfUpdate(current, downloaded, options);
    dialogs_.EndProgress();
    // A comparison cancelled part way still asks, with what it found so far (the summary says
    // that it stopped).
    if (impact.diff.summary.finished && impact.diff.summary.changed == 0 &&
        impact.diff.oneSide.empty())
        return std::nullopt;
    const QString question = QString::fromStdString(ImpactQuestion(impact.diff.summary));
    // Show lists at most kMostShown products and then asks again; only Accept or Keep leaves the
    // loop.
    for (;;) {
        switch (dialogs_.AskUpdateImpact(nullptr, question)) {
            case Dialogs::ImpactAnswer::Show:
                dialogs_.ShowText(nullptr, "Products the Update Changes",
                                  QString::fromStdString(ImpactDetails(impact, kMostShown)));
                continue;
            case Dialogs::ImpactAnswer::Accept:
                return std::nullopt;
            case Dialogs::ImpactAnswer::Keep:
                return std::string(kImpactKept);
        }
    }
}

void OnlineServices::ShowStatus() {
    about_.labelVersion = service_->labelVersion;
    about_.labelBuild = service_->labelBuild;
    // A progress of 0 leaves the About window's previous progress and maximum as they were.
    if (service_->progress > 0) {
        about_.progress = service_->progress;
        about_.progressMaximum = 100;
    }
    syncAbout_();
}

void OnlineServices::AfterLoad() {
    service_->AfterLoad(form_.lifecycle().datasetLoaded());
    ShowStatus();
    if (!form_.lifecycle().datasetLoaded())
        return;
    // "Open" is logged once for each instance, even though AfterLoad runs again for every
    // CheckNow.
    if (!loggedOpen_) {
        loggedOpen_ = true;
        Log("Open");
    }
    if (service_->superseded && !checkNow_) {
        const std::string address = VersionLine(form_.dataset(), 6);
        const std::string text = "Current Version Expired\r\n" + form_.Caption() +
                                 "\r\n\r\nUpdate Available at:\r\n" + address +
                                 "\r\n\r\nDo you want to update now?";
        if (dialogs_.AskYesNo(nullptr, "Update Available", QString::fromStdString(text),
                              QMessageBox::NoButton)) {
            dialogs_.OpenWithDesktop(address);
            form_.lifecycle().RequestQuit();
            // The zero-delay single shot posts the quit to the event loop, so the application
            // exits once the current handler has returned.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
    }
    online::UsageReport report;
    const std::string& company = form_.reportNotes().note(ReportNotes::Company).text;
    // Keeps only the first line of the company note: "A\r\nB" gives "A", and a note without a line
    // break is kept whole.
    report.company1 = company.substr(0, company.find_first_of("\r\n"));
    report.build = VersionLine(form_.dataset(), 2);
    report.user = Environment("USERNAME");
    report.computer = Environment("COMPUTERNAME");
    service_->AfterInitialise(report);
}

void OnlineServices::CheckNow() {
    checkNow_ = true;
    form_.OpenDataset(true);
    AfterLoad();
    // Cleared after AfterLoad, so the superseded notice stays suppressed for the whole check.
    checkNow_ = false;
}

void OnlineServices::Log(const std::string& event) {
    online::LogEvent e;
    e.when = form_.Now();
    e.user = Environment("USERNAME");
    e.computer = Environment("COMPUTERNAME");
    e.event = event;
    // Without a loaded dataset, the version label and build stay empty in the log line.
    if (form_.lifecycle().datasetLoaded()) {
        e.versionLabel = VersionLine(form_.dataset(), 1);
        e.build = VersionLine(form_.dataset(), 2);
    }
    online::AppendLogLine(form_.UserFolder() / std::string(online::kLogFileName),
                          online::LogLine(e));
}

void OnlineServices::Poll() {
    // An unchanged result does nothing, a changed but unfinished one only refreshes the status,
    // and a finished one hides the update button and progress panel.
    const online::PollResult result = service_->Poll();
    if (!result.changed)
        return;
    ShowStatus();
    if (!result.finished)
        return;
    about_.buttonUpdateCheckVisible = false;
    about_.progressPanelVisible = false;
    syncAbout_();
    if (result.offerToStart &&
        dialogs_.AskYesNo(nullptr, "Software Updated",
                          "Software Update Available\n\n\nDo you want to open the new version?",
                          QMessageBox::NoButton)) {
        if (dialogs_.StartProgram(*result.offerToStart)) {
            form_.lifecycle().RequestQuit();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
    }
    // Reached when no new program was offered, the offer was declined or the program failed to
    // start.
    about_.button1Visible = true;
    about_.button2Visible = true;
    syncAbout_();
}

}  // namespace daz::gui
