#include "online/Fetch.h"

#include "core/Text.h"

namespace daz::online {

namespace {

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

FetchedText FetchText(HttpFetcher& http, const std::string& url, std::chrono::milliseconds limit) {
    std::string at = url;
    for (int hops = 0; hops <= 5; ++hops) {
        HttpReply reply = http.Get(at, limit);
        switch (reply.outcome) {
            case HttpReply::Outcome::TimedOut:
                return {false, "Info: No Connection - no answer within " +
                                   std::to_string((limit.count() + 999) / 1000) + " s"};
            case HttpReply::Outcome::Failed:
                return {false, reply.error.empty() ? "Info: No Connection - Error"
                                                   : "Info: No Connection - " + reply.error};
            case HttpReply::Outcome::Answered:
                break;
        }
        if (reply.status == 200)
            return {true, std::move(reply.body)};
        if (!IsRedirect(reply.status) || reply.location.empty())
            return {false, "Info: Error No Connection - (" + std::to_string(reply.status) + ")"};
        at = reply.location;
    }
    return {false, "Info: Error No Connection - (too many redirects)"};
}

std::string StatusText(const std::string& result) {
    if (result.starts_with("Info:"))
        return Trim(std::string_view(result).substr(5));
    return result;
}

std::optional<LookupResult> IndexSession::Find(std::string_view name, std::int64_t localVersion,
                                               std::string* failure) {
    if (address_.empty()) {
        if (failure)
            failure->clear();
        return std::nullopt;
    }
    if (!fetched_)
        fetched_ = FetchText(http_, address_);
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
