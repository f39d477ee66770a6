/*
 * Connects the update decisions, the update check and the program download to the program's
 * start-up and its timer. BeforeSplit decides whether a check runs and may replace the dataset
 * bytes in place. AfterLoad settles the dataset backup only after such a replacement.
 * AfterInitialise sends the usage report and tidies numbered copies unless a download has started.
 * Poll drives the background download through redirects to installation. The members checkRan,
 * datasetReplaced, downloadStarted, progress and the two labels carry these results from one call
 * to the next.
 */
#include "online/UpdateService.h"

#include <system_error>

#include "core/DateFormat.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetFile.h"
#include "online/DatasetUpdate.h"
#include "online/Installer.h"
#include "online/NumberedNames.h"
#include "online/ProgramFolderAccess.h"
#include "online/UpdateCheck.h"
#include "online/UpdateDecisions.h"

namespace daz::online {

namespace fs = std::filesystem;

namespace {

// The download folder: the program folder's "Update".
fs::path DownloadFolder(const fs::path& programFolder) {
    return programFolder / "Update";
}

// The usage report's answer is not read: a small cap keeps a hostile one from growing.
constexpr std::uint64_t kReportMaxBytes = 64 * 1024;

}  // namespace

void UpdateService::StartFetch(const ProgramDownload::Step& step) {
    // The fetch streams into step.target, which is the partial file beside the item being
    // downloaded.
    ports_.download.Start(step.url, setup_.programDownload.limit, setup_.programDownload.maxBytes,
                          step.target);
}

const fs::path& UpdateService::DatasetFolder() const {
    return setup_.datasetFolder.empty() ? setup_.programFolder : setup_.datasetFolder;
}

UpdateService::UpdateService(UpdatePorts ports, Settings& settings, const Clock& clock,
                             UpdateSetup setup)
    : ports_(ports),
      settings_(settings),
      clock_(clock),
      setup_(std::move(setup)),
      index_(ports.http, setup_.indexAddress, setup_.indexDownload),
      download_(ports.files, DownloadFolder(setup_.programFolder)) {
    numberedCopy = IsNumberedCopy(setup_.executable);
    // An extractor installed on the system replaces the extractor fetch for every download in this
    // run.
    if (!setup_.extractor.empty())
        download_.UseInstalledExtractor(setup_.extractor);
}

void UpdateService::BeforeSplit(std::string& bytes, const LineList& earlyVersion,
                                bool checkNowPressed) {
    const DateTime now = clock_.Now();
    // The superseded flag is set on every start-up, whether or not a check runs.
    superseded = IsSuperseded(earlyVersion, now);
    CheckInputs in;
    in.autoUpdate = settings_.AutoUpdate() == "1";
    in.daysSinceLastCheck = DaysSinceLastCheck(settings_.LastUpdateCheck(), now);
    in.checkNowPressed = checkNowPressed;
    // A load that found no dataset text makes the check run.
    in.noDatasetText = bytes.empty();
    in.superseded = superseded;
    in.developerBuild = setup_.developerBuild;
    if (ShouldRunCheck(in))
        RunCheck(bytes, BuildOf(earlyVersion));
}

void UpdateService::RunCheck(std::string& bytes, long build) {
    checkRan = true;
    datasetReplaced = false;
    // The date is recorded before the check runs, so a failed check still counts as the day's
    // check.
    settings_.SetLastUpdateCheck(FormatDateCompact(clock_.Now()));
    CheckRequest request;
    // A program download is offered only to an executable that is not a numbered copy and only
    // while no download is already running.
    request.programAllowed = !numberedCopy && !download_.IsRunning();
    request.packageName = settings_.UpdateCheckOveride();
    if (request.packageName.empty())
        request.packageName = std::string(kPackageItem);
    request.releaseNumber = setup_.releaseNumber;
    request.datasetBuild = build;
    request.programFolder = DatasetFolder();
    request.datasetDownload = setup_.datasetDownload;
    // The stamp comes from the bytes the load actually read, so a download replaces DAZ.DAT only
    // while the file is still what was loaded.
    request.datasetRead = StampOf(DatasetFolder() / kDatasetFileName, bytes);
    if (acceptDataset) {
        // The callback refers to `bytes` and `this`, so it is used only during RunUpdateCheck
        // below.
        request.acceptDataset = [this, &bytes](const std::string& downloaded) {
            return acceptDataset(bytes, downloaded);
        };
    }
    CheckOutcome out = RunUpdateCheck(index_, ports_.http, ports_.files, request);
    labelVersion = out.programStatus;
    // The bar starts at 20, and Poll creeps it upward from there.
    progress = 20;
    labelBuild = out.dataset.status;
    if (out.dataset.bytes) {
        bytes = std::move(*out.dataset.bytes);
        // The flag makes AfterLoad settle the backup once the replaced bytes have been loaded.
        datasetReplaced = true;
    }
    if (out.package) {
        // The folder is checked before anything is downloaded, so an update that could not be
        // installed is never fetched.
        if (const auto locked =
                ProgramUpdateNeedsAdministrator(setup_.programFolder, out.package->version)) {
            labelVersion = StatusText(*locked);
            return;
        }
        std::string failure;
        // Looking up with -1 takes any listed extractor entry whose version reads as 0 or more.
        const auto extractor = index_.Find(kExtractorItem, -1, &failure);
        const auto step = download_.Start(
            *out.package, request.packageName,
            extractor ? *extractor : LookupResult{LookupResult::Kind::NotListed, {}, {}});
        if (step.kind == ProgramDownload::Step::Kind::Fetch) {
            downloadStarted = true;
            StartFetch(step);
        } else if (step.kind == ProgramDownload::Step::Kind::Failed) {
            labelVersion = StatusText(step.text);
        }
    }
}

void UpdateService::AfterLoad(bool loaded) {
    if (!datasetReplaced)
        return;
    datasetReplaced = false;
    // The outcome of the load decides how the dataset backup is settled, and any failure replaces
    // the build status line.
    if (const auto failure = SettleDatasetBackup(DatasetFolder(), loaded))
        labelBuild = StatusText(*failure);
}

void UpdateService::AfterInitialise(UsageReport report) {
    if (ShouldSendReport(settings_.SendUsageReport(), checkRan, numberedCopy)) {
        if (const auto base = ReportBase(index_)) {
            report.release = setup_.releaseNumber;
            report.bfrc = settings_.TextOr(Setting::BFRC, "-");
            report.company = settings_.TextOr(Setting::COMPANY, "-");
            report.executable = PathToUtf8(setup_.executable);
            report.hash = FileSha256(setup_.executable);
            // The report's answer goes through ports_.report with the 64 KiB cap.
            ports_.report.Start(UsageReportAddress(*base, report), kFetchLimit, kReportMaxBytes);
        }
    }
    if (!downloadStarted)
        TidyUpNumberedCopies(setup_.executable);
}

PollResult UpdateService::Poll() {
    PollResult result;
    if (!download_.IsRunning())
        return result;
    // The bar creeps while the package comes, so a long download still shows it is alive.
    if (progress < 95) {
        // Each tick adds 2 from 20. For example, tick 1 shows 22 and tick 37 shows 94; tick 38
        // would give 96, so the bar holds at 95 until the install sets 100.
        progress = std::min(95, 20 + (++pollTicks_) * 2);
        result.changed = true;
    }
    auto reply = ports_.download.TakeReply();
    // With no reply yet, `changed` is set only if the bar moved.
    if (!reply)
        return result;
    result.changed = true;
    const auto step = download_.OnReply(*reply);
    switch (step.kind) {
        case ProgramDownload::Step::Kind::Fetch:
            StartFetch(step);
            break;
        case ProgramDownload::Step::Kind::Failed:
            labelVersion = StatusText(step.text);
            result.finished = true;
            break;
        case ProgramDownload::Step::Kind::Install: {
            // Checked again: the folder may have been locked while the package came.
            if (const auto locked = ProgramUpdateNeedsAdministrator(setup_.programFolder, 0)) {
                labelVersion = StatusText(*locked);
                result.finished = true;
                break;
            }
            const InstallResult installed =
                InstallPackage(step.target, download_.extractorPath(), setup_.programFolder,
                               ports_.runner, ports_.files);
            labelVersion = StatusText(installed.status);
            progress = 100;
            result.finished = true;
            if (installed.ok) {
                std::error_code ec;
                const fs::path copy = NumberedName(
                    setup_.executable, 0, [&](const fs::path& p) { return fs::exists(p, ec); });
                // A copy to start is offered only when it is non-empty and differs from the
                // running executable.
                if (!copy.empty() && copy != setup_.executable)
                    result.offerToStart = copy;
            }
            break;
        }
        case ProgramDownload::Step::Kind::None:
            break;
    }
    return result;
}

}  // namespace daz::online
