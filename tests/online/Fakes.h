// Stand-ins for the network, child processes and failing files of the online tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "online/Ports.h"

namespace daz::online::testing {

inline HttpReply Answer(int status, std::string body = {}, std::string location = {}) {
    HttpReply r;
    r.outcome = HttpReply::Outcome::Answered;
    r.status = status;
    r.body = std::move(body);
    r.location = std::move(location);
    return r;
}

inline HttpReply NoAnswer() {
    HttpReply r;
    r.outcome = HttpReply::Outcome::TimedOut;
    return r;
}

// Answers each address with its reply; an unknown address fails as a refused connection. A body
// above the fetch's byte cap answers TooLarge, as the adapter stops it.
class FakeHttp : public HttpFetcher {
  public:
    std::map<std::string, HttpReply> replies;
    std::vector<std::string> asked;
    std::chrono::milliseconds lastLimit{0};
    std::uint64_t lastMaxBytes = 0;
    std::function<void(const std::string& url)> onGet;  // runs while the fetch "downloads"

    HttpReply Get(const std::string& url, std::chrono::milliseconds limit,
                  std::uint64_t maxBytes) override {
        asked.push_back(url);
        lastLimit = limit;
        lastMaxBytes = maxBytes;
        if (onGet)
            onGet(url);
        const auto it = replies.find(url);
        if (it != replies.end()) {
            if (it->second.body.size() > maxBytes) {
                HttpReply r;
                r.outcome = HttpReply::Outcome::TooLarge;
                return r;
            }
            return it->second;
        }
        HttpReply r;
        r.error = "connection refused";
        return r;
    }
};

// Files on the disk, except that copies to the named files (a running executable) or into the
// named folders (a read-only one) fail.
class LockedFiles : public DiskFiles {
  public:
    std::set<std::filesystem::path> locked;         // file names that cannot be written
    std::set<std::filesystem::path> lockedFolders;  // folder names that cannot be written into

    bool Copy(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string* why) override {
        if (locked.count(to.filename()) || lockedFolders.count(to.parent_path().filename())) {
            if (why)
                *why = "in use";
            return false;
        }
        return DiskFiles::Copy(from, to, why);
    }
};

}  // namespace daz::online::testing
