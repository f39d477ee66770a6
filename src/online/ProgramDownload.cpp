/*
 * Drives the program update's download as a state machine whose calls each return a Step that
 * tells the caller what to do next. Start chooses whether the console extractor must be fetched
 * first or the package can be fetched straight away. OnReply takes each fetch's reply, follows
 * redirects, checks the body against the index's SHA-256 and saves it, then chains from the
 * extractor to the package. current_, url_, target_ and redirects_ describe the one fetch in
 * flight, and every body streams into a ".part" file beside its target until it is checked.
 */
#include "online/ProgramDownload.h"

#include <system_error>

#include "core/PlatformFiles.h"
#include "core/Sha256.h"
#include "core/Utf8Path.h"
#include "online/Fetch.h"
#include "online/UsageReport.h"

namespace daz::online {

namespace {

// redirects_ is incremented before the comparison, so five redirects are followed and a sixth
// fails the download.
constexpr int kMostRedirects = 5;

// Where a fetch streams its body until it is complete and checked: beside the target.
std::filesystem::path PartialFile(const std::filesystem::path& target) {
    // For example, "Update/DAZ.7Z" gives "Update/DAZ.7Z.part" in the same folder, so the checked
    // file can be moved into place without crossing folders.
    std::filesystem::path name = target.filename();
    name += ".part";
    return target.parent_path() / name;
}

}  // namespace

// Going back to Idle makes IsRunning false, so OnReply ignores later replies and a new Start is
// accepted. Removal errors are dropped into ec, and target_ is still empty if Fail runs before any
// target was chosen.
ProgramDownload::Step ProgramDownload::Fail(std::string text) {
    state_ = State::Idle;
    std::error_code ec;
    if (!target_.empty())
        std::filesystem::remove(PartialFile(target_), ec);
    return {Step::Kind::Failed, {}, {}, std::move(text)};
}

// Resets the redirect count for each item, so the extractor and the package each get their own
// five redirects. The address is refused before any folder is made. A failure in
// create_directories is ignored here and shows up when the file is saved.
ProgramDownload::Step ProgramDownload::FetchCurrent() {
    url_ = current_.address;
    redirects_ = 0;
    if (const std::string refused = RefuseAddress(url_); !refused.empty())
        return Fail("Info: Download failed - " + refused);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    return {Step::Kind::Fetch, url_, PartialFile(target_), {}};
}

ProgramDownload::Step ProgramDownload::Start(const IndexEntry& package, const std::string& itemName,
                                             const LookupResult& extractor) {
    // While a download runs, a second Start returns a None step and leaves the running download
    // untouched.
    if (state_ == State::Extractor || state_ == State::Package)
        return {};
    package_ = package;
    packagePath_ = folder_ / Utf8ToPath(itemName);
    std::error_code ec;
    // An extractor saved earlier in this run, or one installed on the system, skips the extractor
    // fetch, but only while that file still exists.
    if (!extractor_.empty() && std::filesystem::exists(extractor_, ec)) {
        state_ = State::Package;
        current_ = package_;
        target_ = packagePath_;
        return FetchCurrent();
    }
    // Only a Newer look-up with an address is fetched. A Newer entry without an address fails with
    // kUnableVerify, and any other kind fails with its own Text, for example "Info: Verified
    // Current" or the refusal naming the index line.
    if (extractor.kind != LookupResult::Kind::Newer || extractor.entry.address.empty())
        return Fail(extractor.kind == LookupResult::Kind::Newer ? std::string(kUnableVerify)
                                                                : extractor.Text());
    state_ = State::Extractor;
    current_ = extractor.entry;
    target_ = folder_ / Utf8ToPath(kExtractorItem);
    return FetchCurrent();
}

ProgramDownload::Step ProgramDownload::OnReply(const HttpReply& reply) {
    // A reply that comes after Fail or after Ready is ignored.
    if (state_ != State::Extractor && state_ != State::Package)
        return {};
    if (reply.outcome != HttpReply::Outcome::Answered)
        return Fail(FailureText(reply, url_, kProgramDownload));
    // A redirect status counts only when it carries a Location header; without one it falls
    // through and fails as a non-200 status.
    if ((reply.status == 302 || reply.status == 303 || reply.status == 301 || reply.status == 307 ||
         reply.status == 308) &&
        !reply.location.empty()) {
        if (++redirects_ > kMostRedirects)
            return Fail("Info: Download failed - too many redirects from " + current_.address);
        // The Location is resolved against url_, the address after any earlier redirects, and the
        // result is checked again by RefuseAddress.
        url_ = ResolveAddress(url_, reply.location);
        if (const std::string refused = RefuseAddress(url_); !refused.empty())
            return Fail("Info: Download failed - redirected from " + current_.address + ": " +
                        refused);
        // The redirected fetch streams into the same partial file as the first one.
        return {Step::Kind::Fetch, url_, PartialFile(target_), {}};
    }
    if (reply.status != 200)
        return Fail("Info: Download failed - (" + std::to_string(reply.status) + ") from " + url_);
    // The fetcher hands the body back either streamed into bodyFile or held in memory in body, and
    // each path is hashed and saved in its own way.
    const bool streamed = !reply.bodyFile.empty();
    // Only an entry whose index line names a digest is checked. Consider stores that digest in
    // lower case.
    if (!current_.sha256.empty() &&
        (streamed ? FileSha256(reply.bodyFile) : Sha256Hex(reply.body)) != current_.sha256)
        return Fail("Info: Download does not match the index's SHA-256 (" +
                    PathToUtf8(target_.filename()) + " from " + url_ + ")");
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string why;
    // A streamed body is moved from the partial file onto the target; a body held in memory is
    // written there through files_.
    if (streamed ? !platform::MoveIntoPlace(reply.bodyFile, target_, &why)
                 : !files_.Write(target_, reply.body, &why))
        return Fail("Info: Could not save " + PathToUtf8(target_) + " (" + why + ")");
    // The saved extractor is remembered in extractor_, so a later Start in this run goes straight
    // to the package, and the package fetch begins at once.
    if (state_ == State::Extractor) {
        extractor_ = target_;
        state_ = State::Package;
        current_ = package_;
        target_ = packagePath_;
        return FetchCurrent();
    }
    state_ = State::Ready;
    return {Step::Kind::Install, {}, target_, {}};
}

}  // namespace daz::online
