// `daz-cli update`: the window's update check of the dataset for administrators' scripts, with
// the same safeguards (a whole dataset of the listed build, the old file kept until the new one
// has loaded).
#include <cstdlib>

#include "app/DiffExport.h"
#include "app/UpdateImpact.h"
#include "cli/CatalogueOptions.h"
#include "cli/Cli.h"
#include "cli/ComplianceOutput.h"
#include "cli/DataFolder.h"
#include "cli/DiffOutput.h"
#include "cli/GuiApp.h"
#include "core/FileStamp.h"
#include "dataset/DatasetFile.h"
#include "dataset/UserFiles.h"
#include "online/DatasetUpdate.h"
#include "online/Fetch.h"
#include "online/UpdateDecisions.h"
#include "online/WebLinks.h"
#include "qt/QtOnline.h"

namespace daz::cli {

namespace {

// Update adds exit 4 and 5 on top of the shared codes. 4 means --check found a newer build, and 5
// means a worse band was refused.
constexpr int kExitNewer = 4;
constexpr int kExitWorse = 5;

// The comparison an update runs before it installs: the systems named (all when none), judged
// by this installation's rule packs.
DiffOptions ImpactOptions(const Args& args, CliContext& ctx, const DataFolders& folders) {
    // The impact options take the systems from repeated --system values and the user sections from
    // the user folder. The rule is the one the rule packs in the rules folder give for the chosen
    // nation and date.
    DiffOptions options;
    options.systems = args.Values("--system");
    options.jobs = JobsFrom(args);
    options.filter.userSections = LoadUserSections(folders.user);
    const ComplianceChoice choice = ComplianceChoiceFrom(args, ctx.clock);
    const RulePackSet rules = LoadRulePacks(folders.rules);
    options.rule = RuleOn(rules, choice.nation, choice.date);
    return options;
}

// --index wins. Next comes the environment variable named by kIndexVariable, and when that is
// unset, IndexAddress gets an empty text for it.
std::string IndexAddressFor(const Args& args) {
    if (const auto given = args.Value("--index"))
        return *given;
    const char* environment = std::getenv(std::string(online::kIndexVariable).c_str());
    return online::IndexAddress("", environment ? environment : "");
}

// All checking and downloading happens inside the beforeSplit hook that LoadDataset calls with the
// raw bytes and early lines. The hook may swap the bytes so the load continues on the downloaded
// dataset. After the load, the backup is settled, and an empty status falls back to the load error
// or kUnableVerify.
int Update(const Args& args, CliContext& ctx) {
    const DataFolders folders = CommandFolders(args, ctx);
    const std::filesystem::path& folder = folders.user;
    const bool checkOnly = args.Flag("--check");
    const bool showImpact = args.Flag("--impact");
    const bool acceptWorse = args.Flag("--accept-worse");
    // The impact options are worked out before any network work, so a bad --nation or --date is
    // dealt with first.
    const DiffOptions impactOptions = ImpactOptions(args, ctx, folders);
    EnsureGuiApplication();  // the network classes need an application's event loop
    QtHttpFetcher http;
    online::DiskFiles files;
    online::IndexSession index(http, IndexAddressFor(args));

    int exit = kExitOk;
    std::string status;
    bool replaced = false;
    LoadHooks hooks;
    hooks.beforeSplit = [&](std::string& bytes, const LineList& early) {
        // The build number of the current dataset is read from its early lines and looked up in
        // the index.
        const long build = online::BuildOf(early);
        std::string failure;
        const auto found = index.Find(online::kDatasetItem, build, &failure);
        // A failed lookup, or a build the index does not list or refuses, sets exit 1 and leaves
        // the bytes untouched.
        if (!found) {
            status = failure;
            exit = kExitFindings;
            return;
        }
        if (found->kind == online::LookupResult::Kind::NotListed ||
            found->kind == online::LookupResult::Kind::Refused) {
            status = found->Text();
            exit = kExitFindings;
            return;
        }
        // A current build sets only the status, so the exit stays 0.
        if (found->kind == online::LookupResult::Kind::Current) {
            status = found->Text();
            return;
        }
        // --check stops once a newer build is found, before any download, with exit 4 and the new
        // build's number and address as status.
        if (checkOnly) {
            status = "Newer build " + std::to_string(found->entry.version) + " at " +
                     found->entry.address;
            exit = kExitNewer;
            return;
        }
        // The stamp of what was read: a save made while the dataset downloads is never lost.
        // What the new dataset changes is worked out before it may replace the current one.
        const auto accept = [&](const std::string& downloaded) -> std::optional<std::string> {
            const DatasetDiffList impact = ImpactOfUpdate(bytes, downloaded, impactOptions);
            if (showImpact) {
                if (args.Flag("--json"))
                    WriteDiffJson(ctx.out, impact, true);
                else
                    WriteDiffText(ctx.out, impact, true);
            }
            // accept returns nullopt to let the download install. A text declines with that
            // message: a worse count of 1 gives "1 product", 2 gives "2 products". The message
            // applies only when some band gets worse and --accept-worse is absent.
            if (!WorsensAnyBand(impact.diff.summary) || acceptWorse)
                return std::nullopt;
            exit = kExitWorse;
            return "Update not installed: " + std::to_string(impact.diff.summary.worse) +
                   " product" + (impact.diff.summary.worse == 1 ? "" : "s") +
                   " would get a worse band (see --impact); give --accept-worse to install it";
        };
        // The stamp of the current file plus the bytes read lets the download detect a save made
        // meanwhile.
        auto download = online::DownloadDataset(http, files, folder, found->entry,
                                                StampOf(folder / kDatasetFileName, bytes),
                                                online::kDatasetDownload, accept);
        // A declined download keeps the exit that accept set and leaves the bytes as they were, so
        // the old dataset is loaded.
        if (download.declined) {
            status = download.status;
            return;
        }
        status = download.failure.empty() ? download.status : download.failure;
        if (!download.failure.empty()) {
            exit = kExitFindings;
            return;
        }
        // Swapping in the downloaded bytes makes the rest of LoadDataset read the new dataset.
        // replaced triggers the backup settlement below.
        bytes = std::move(*download.bytes);
        replaced = true;
    };
    const LoadResult loaded = LoadDataset(folder, hooks);
    if (replaced) {
        // The settlement is told whether the new dataset loaded. A returned message is reported as
        // a failure.
        if (auto failure = online::SettleDatasetBackup(folder, loaded.dataset.has_value())) {
            status = std::move(*failure);
            exit = kExitFindings;
        }
    }
    if (status.empty()) {  // no dataset to compare, or the index named none
        status = loaded.error.empty() ? std::string(online::kUnableVerify) : loaded.error;
        exit = kExitFindings;
    }
    // After --json the status goes where it cannot spoil the document.
    const bool toErr = exit == kExitFindings || exit == kExitWorse || args.Flag("--json");
    (toErr ? ctx.err : ctx.out) << "Dataset: " << status << "\n";
    return exit;
}

}  // namespace

std::vector<Command> UpdateCommands() {
    Command update{{"update"},
                   "[--index URL] [--check] [--impact [--json]] [--accept-worse] [--system "
                   "NAME]... [--nation N] [--date YYYY-MM-DD] [--jobs N]",
                   "check the update index for a newer dataset and install it",
                   {{"--check", "--impact", "--accept-worse", "--json"},
                    {"--index", "--system", "--nation", "--date", "--jobs"},
                    {"--system"}},
                   Update,
                   "The index address is --index, else the environment variable "
                   "DAZ_UPDATE_INDEX, else the maker's.\n"
                   "A downloaded dataset replaces DAZ.DAT only when it is whole and of the "
                   "build the index lists; the\nprevious file is kept as DAZ.DAT.bak until the "
                   "new one has loaded. When DAZ.DAT was saved while the\ndataset downloaded, "
                   "it is not replaced: the download is kept beside it as "
                   "DAZ.DAT.download-<build>.\nDownloads stop at 1 MB (the index) and 64 MB (the "
                   "dataset), or after 15 s.\n\nExit status: 0 current or updated; 1 the check or "
                   "the download failed (the Info text says why);\n4 with --check, a newer "
                   "dataset is listed;\n5 the new dataset would give a product a worse band (or no "
                   "rating) and "
                   "--accept-worse was not given:\nnothing was installed.\n\n"
                   "Before a downloaded dataset replaces DAZ.DAT, every offered product of the "
                   "systems named by --system\n(all when none is named) is rated on both, as "
                   "`daz-cli diff` does; --impact prints that comparison\n(--json: as `diff "
                   "--json`). An update that worsens any band is installed only with "
                   "--accept-worse.\n"};
    return {update};
}

}  // namespace daz::cli
