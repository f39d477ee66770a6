// Text fetches with their failure texts, and the update index fetched once per check.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "online/Ports.h"
#include "online/UpdateIndex.h"

namespace daz::online {

struct FetchedText {
    bool ok = false;
    std::string text;  // the body, or the "Info: ..." failure text
};

// GET `url` as text: the body of a 200 answer, following up to five redirects. Otherwise
// "Info: Error No Connection - (status)", "Info: No Connection - no answer within N s" or
// "Info: No Connection - Error" (with the adapter's reason when it gave one).
FetchedText FetchText(HttpFetcher& http, const std::string& url,
                      std::chrono::milliseconds limit = kFetchLimit);

// The status line's text for an "Info: ..." result: what follows "Info:", trimmed; other texts
// unchanged.
std::string StatusText(const std::string& result);

// The update index of one check: fetched on the first look-up and reused by every later one
// (the usage report included) until Forget.
class IndexSession {
  public:
    IndexSession(HttpFetcher& http, std::string address) : http_(http), address_(address) {}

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
    std::optional<FetchedText> fetched_;
};

}  // namespace daz::online
