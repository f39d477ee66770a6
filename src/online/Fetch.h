// Text fetches with their failure texts, and the update index fetched once per check.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "online/Ports.h"
#include "online/UpdateIndex.h"

namespace daz::online {

// What a download is, for its limits and for the failure texts: each kind has a size cap (the
// update's settings may raise it) and a time limit for the whole fetch.
struct DownloadKind {
    std::string_view what;  // "the update index", for the messages
    std::uint64_t maxBytes = 0;
    std::chrono::milliseconds limit{kFetchLimit};
};
inline constexpr std::uint64_t kMiB = 1024 * 1024;
inline constexpr DownloadKind kIndexDownload{"the update index", 1 * kMiB, kFetchLimit};
inline constexpr DownloadKind kDatasetDownload{"the dataset", 64 * kMiB, kFetchLimit};
inline constexpr DownloadKind kProgramDownload{"the program package", 1024 * kMiB,
                                               std::chrono::minutes(30)};

// `kind` with its size cap raised to `mebibytes` where that is more; a smaller, zero or negative
// setting keeps the built-in cap, so a setting can never switch a limit off.
DownloadKind WithCapOfAtLeast(DownloadKind kind, int mebibytes);

// `reference` (a Location header) read against the address it came from: absolute addresses as
// they are, "//host/..." with the request's scheme, "/path" on the request's host, and other
// relative references beside the request's path.
std::string ResolveAddress(const std::string& base, const std::string& reference);
// Why `url` is not fetched ("not a web address ...", naming it), or empty for http and https.
std::string RefuseAddress(const std::string& url);
// The "Info: ..." text of a fetch of `url` (of `kind`) that ended without an answer or too large.
std::string FailureText(const HttpReply& reply, const std::string& url, const DownloadKind& kind);

struct FetchedText {
    bool ok = false;
    std::string text;  // the body, or the "Info: ..." failure text
};

// GET `url` as text: the body of a 200 answer, following up to five redirects (relative ones
// against the request). Otherwise "Info: Error No Connection - (status) from ADDRESS",
// "Info: No Connection - ADDRESS: REASON" (no answer within the time limit, more bytes than the
// kind's cap, the adapter's reason) or "Info: No Connection - ADDRESS is not a web address ...".
FetchedText FetchText(HttpFetcher& http, const std::string& url,
                      const DownloadKind& kind = kIndexDownload);

// The status line's text for an "Info: ..." result: what follows "Info:", trimmed; other texts
// unchanged.
std::string StatusText(const std::string& result);

// The update index of one check: fetched on the first look-up and reused by every later one
// (the usage report included) until Forget.
class IndexSession {
  public:
    IndexSession(HttpFetcher& http, std::string address, DownloadKind kind = kIndexDownload)
        : http_(http), address_(address), kind_(kind) {}

    // The look-up of `name` above `localVersion`. When the index could not be fetched, nullopt
    // with the fetch's "Info: ..." text in *failure (empty when no address is set).
    std::optional<LookupResult> Find(std::string_view name, std::int64_t localVersion,
                                     std::string* failure);
    // Find's text: the address, or an "Info: ..." text; empty when no index address is set.
    std::string FindText(std::string_view name, std::int64_t localVersion);
    void Forget() { fetched_.reset(); }

  private:
    HttpFetcher& http_;
    std::string address_;
    DownloadKind kind_;
    std::optional<FetchedText> fetched_;
};

}  // namespace daz::online
