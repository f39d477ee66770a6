// `daz-cli update`: the window's update check of the dataset for administrators' scripts, with
// the same safeguards (a whole dataset of the listed build, the old file kept until the new one
// has loaded).
#include <cstdlib>

#include "cli/Cli.h"
#include "cli/DataFolder.h"
#include "cli/GuiApp.h"
#include "core/FileStamp.h"
#include "dataset/DatasetFile.h"
#include "online/DatasetUpdate.h"
#include "online/Fetch.h"
#include "online/UpdateDecisions.h"
#include "online/WebLinks.h"
#include "qt/QtOnline.h"

namespace daz::cli {

namespace {

constexpr int kExitNewer = 4;

std::string IndexAddressFor(const Args& args) {
    if (const auto given = args.Value("--index"))
        return *given;
    const char* environment = std::getenv(std::string(online::kIndexVariable).c_str());
    return online::IndexAddress("", environment ? environment : "");
}

int Update(const Args& args, CliContext& ctx) {
    const auto folder = DataFolder(args, ctx);
    const bool checkOnly = args.Flag("--check");
    EnsureGuiApplication();  // the network classes need an application's event loop
    QtHttpFetcher http;
    online::DiskFiles files;
    online::IndexSession index(http, IndexAddressFor(args));

    int exit = kExitOk;
    std::string status;
    bool replaced = false;
    LoadHooks hooks;
    hooks.beforeSplit = [&](std::string& bytes, const LineList& early) {
        const long build = online::BuildOf(early);
        std::string failure;
        const auto found = index.Find(online::kDatasetItem, build, &failure);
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
        if (found->kind == online::LookupResult::Kind::Current) {
            status = found->Text();
            return;
        }
        if (checkOnly) {
            status = "Newer build " + std::to_string(found->entry.version) + " at " +
                     found->entry.address;
            exit = kExitNewer;
            return;
        }
        // The stamp of what was read: a save made while the dataset downloads is never lost.
        auto download = online::DownloadDataset(http, files, folder, found->entry,
                                                StampOf(folder / kDatasetFileName, bytes));
        status = download.failure.empty() ? download.status : download.failure;
        if (!download.failure.empty()) {
            exit = kExitFindings;
            return;
        }
        bytes = std::move(*download.bytes);
        replaced = true;
    };
    const LoadResult loaded = LoadDataset(folder, hooks);
    if (replaced) {
        if (auto failure = online::SettleDatasetBackup(folder, loaded.dataset.has_value())) {
            status = std::move(*failure);
            exit = kExitFindings;
        }
    }
    if (status.empty()) {  // no dataset to compare, or the index named none
        status = loaded.error.empty() ? std::string(online::kUnableVerify) : loaded.error;
        exit = kExitFindings;
    }
    (exit == kExitFindings ? ctx.err : ctx.out) << "Dataset: " << status << "\n";
    return exit;
}

}  // namespace

std::vector<Command> UpdateCommands() {
    Command update{{"update"},
                   "[--index URL] [--check]",
                   "check the update index for a newer dataset and install it",
                   {{"--check"}, {"--index"}, {}},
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
                   "dataset is listed.\n"};
    return {update};
}

}  // namespace daz::cli
