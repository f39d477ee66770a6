/*
 * Fetches text through an injected HttpFetcher, following redirects itself and turning every
 * unsuccessful ending into an "Info: ..." line for the status bar. FetchText checks each hop's
 * address with RefuseAddress, reads Location headers through ResolveAddress and words failures
 * with FailureText. IndexSession holds one FetchText result, so all look-ups of a check read the
 * same index text until Forget. StatusText strips the "Info:" prefix for display.
 */
#include "online/Fetch.h"

#include <algorithm>

#include "core/Text.h"

namespace daz::online {

namespace {

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Rounds up to whole mebibytes: 1 byte and exactly kMiB both give "1 MB", kMiB + 1 gives "2 MB", 0
// gives "0 MB".
std::string Megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + kMiB - 1) / kMiB) + " MB";
}

// "scheme://authority" of an absolute address, empty for anything else.
std::string_view Origin(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos)
        return {};
    return url.substr(0, url.find_first_of("/?#", colon + 3));
}

// A scheme is a letter, then letters, digits, '+', '-' or '.', before the first colon. No colon or
// a leading colon means a relative reference, so "page.html" and ":x" are resolved against the
// base.
bool HasScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

}  // namespace

DownloadKind WithCapOfAtLeast(DownloadKind kind, int mebibytes) {
    if (mebibytes > 0)
        kind.maxBytes = std::max(kind.maxBytes, static_cast<std::uint64_t>(mebibytes) * kMiB);
    return kind;
}

std::string ResolveAddress(const std::string& base, const std::string& reference) {
    // The scheme test comes first, so an absolute reference is used as it is even when the base is
    // not absolute.
    if (reference.empty() || HasScheme(reference))
        return reference;
    const std::string_view origin = Origin(base);
    if (origin.empty())
        return reference;
    if (reference.starts_with("//"))
        return base.substr(0, base.find(':') + 1) + reference;
    if (reference.starts_with("/"))
        return std::string(origin) + reference;
    std::string_view path = std::string_view(base).substr(origin.size());
    path = path.substr(0, path.find_first_of("?#"));
    if (reference.starts_with("?") || reference.starts_with("#"))
        return std::string(origin) + std::string(path) + reference;
    path = path.substr(0, path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    return std::string(origin) + (path.empty() ? "/" : std::string(path)) + reference;
}

std::string RefuseAddress(const std::string& url) {
    const std::string upper = ToUpperAscii(std::string_view(url).substr(0, 8));
    if (upper.starts_with("HTTP://") || upper.starts_with("HTTPS://"))
        return {};
    if (url.empty())
        return "the address is empty";
    if (!HasScheme(url))
        return "\"" + url + "\" is not a web address (it must start with http:// or https://)";
    return "\"" + url + "\" is not a web address (only http:// and https:// are fetched)";
}

std::string FailureText(const HttpReply& reply, const std::string& url, const DownloadKind& kind) {
    switch (reply.outcome) {
        case HttpReply::Outcome::TimedOut:
            // The limit is shown in whole seconds rounded up: 15000 ms gives "15 s", 1500 ms gives
            // "2 s". An adapter's own reason takes precedence.
            return "Info: No Connection - " + url + ": " +
                   (reply.error.empty()
                        ? "no answer within " + std::to_string((kind.limit.count() + 999) / 1000) +
                              " s, the time limit for " + std::string(kind.what)
                        : reply.error);
        case HttpReply::Outcome::TooLarge:
            return "Info: No Connection - " + url + ": more than " + Megabytes(kind.maxBytes) +
                   ", the size limit for " + std::string(kind.what) + ", so it was stopped";
        case HttpReply::Outcome::Failed:
            return "Info: No Connection - " + url + ": " +
                   (reply.error.empty() ? std::string("Error") : reply.error);
        case HttpReply::Outcome::Answered:
            break;
    }
    // Answered but not usable (a non-200 status, or a redirect without Location): "(404) from
    // ADDRESS".
    return "Info: Error No Connection - (" + std::to_string(reply.status) + ") from " + url;
}

FetchedText FetchText(HttpFetcher& http, const std::string& url, const DownloadKind& kind) {
    std::string at = url;
    // Hops 0 to 5 allow six requests: the first and five redirects. Every hop's address passes
    // RefuseAddress, so a redirect to a non-web scheme is stopped before any request and the text
    // names the first address.
    for (int hops = 0; hops <= 5; ++hops) {
        if (const std::string refused = RefuseAddress(at); !refused.empty())
            return {false, "Info: No Connection - " + std::string(kind.what) +
                               (hops > 0 ? " (redirected from " + url + ")" : std::string()) +
                               ": " + refused};
        HttpReply reply = http.Get(at, kind.limit, kind.maxBytes);
        if (reply.outcome != HttpReply::Outcome::Answered)
            return {false, FailureText(reply, at, kind)};
        if (reply.status == 200)
            return {true, std::move(reply.body)};
        if (!IsRedirect(reply.status) || reply.location.empty())
            return {false, FailureText(reply, at, kind)};
        at = ResolveAddress(at, reply.location);
    }
    // The sixth redirect answer ends here and is reported against the address first asked for.
    return {false, "Info: Error No Connection - (too many redirects) from " + url};
}

std::string StatusText(const std::string& result) {
    if (result.starts_with("Info:"))
        return Trim(std::string_view(result).substr(5));
    return result;
}

std::optional<LookupResult> IndexSession::Find(std::string_view name, std::int64_t localVersion,
                                               std::string* failure) {
    // No index address: nullopt with an empty failure, which tells callers that nothing was
    // configured rather than that a fetch failed.
    if (address_.empty()) {
        if (failure)
            failure->clear();
        return std::nullopt;
    }
    // A failed fetch is cached too, so every later look-up of the check repeats its failure text
    // without fetching again until Forget.
    if (!fetched_)
        fetched_ = FetchText(http_, address_, kind_);
    if (!fetched_->ok) {
        if (failure)
            *failure = fetched_->text;
        return std::nullopt;
    }
    return LookUp(fetched_->text, name, localVersion);
}

std::string IndexSession::FindText(std::string_view name, std::int64_t localVersion) {
    if (address_.empty())
        return {};
    std::string failure;
    const auto found = Find(name, localVersion, &failure);
    return found ? found->Text() : failure;
}

}  // namespace daz::online
