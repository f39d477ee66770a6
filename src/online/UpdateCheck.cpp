/*
 * Runs one update check by reading the index once and looking up the program package and then the
 * dataset. A newer program package is only recorded in the outcome for the caller to start. A
 * newer dataset is downloaded here, guarded by a stamp of what DAZ.DAT was when it was read.
 */
#include "online/UpdateCheck.h"

#include "core/AtomicFile.h"
#include "dataset/DatasetFile.h"

namespace daz::online {

FileStamp StampNow(const std::filesystem::path& programFolder) {
    const auto file = programFolder / kDatasetFileName;
    FileStamp stamp;
    // When the file cannot be read, the stamp is taken with no bytes instead.
    if (!ReadFileBytes(file, nullptr, &stamp))
        stamp = StampOf(file, {});
    return stamp;
}

CheckOutcome RunUpdateCheck(IndexSession& index, HttpFetcher& http, Files& files,
                            const CheckRequest& request) {
    CheckOutcome out;
    // Forgetting first makes the following Find calls fetch the index anew for this check.
    index.Forget();
    const long release = request.releaseNumber > 0 ? request.releaseNumber : kReleaseNumber;
    std::string failure;
    // An empty optional means the index could not be read, and `failure` then holds the reason.
    if (const auto found = index.Find(request.packageName, release, &failure)) {
        // A Newer entry that has no address leaves both programStatus and package empty.
        if (found->kind != LookupResult::Kind::Newer)
            out.programStatus = StatusText(found->Text());
        else if (!request.programAllowed)
            out.programStatus = "Skiping check";
        else if (!found->entry.address.empty()) {
            out.programStatus = "Downloading Update...";
            out.package = found->entry;
        }
    } else {
        out.programFailure = failure;
        out.programStatus = StatusText(failure);
    }

    // The dataset is looked up in the same index read, and `failure` is reused for its own reason.
    const auto dataset = index.Find(kDatasetItem, request.datasetBuild, &failure);
    if (!dataset) {
        out.dataset.failure = failure;
        out.dataset.status = StatusText(failure);
    } else if (dataset->kind != LookupResult::Kind::Newer) {
        out.dataset.status = StatusText(dataset->Text());
    } else {
        out.newerDatasetListed = true;
        // The stamp taken when the load read the dataset is used when the caller gives one;
        // otherwise the file is stamped now.
        out.dataset = DownloadDataset(
            http, files, request.programFolder, dataset->entry,
            request.datasetRead ? *request.datasetRead : StampNow(request.programFolder),
            request.datasetDownload, request.acceptDataset);
    }
    return out;
}

}  // namespace daz::online
