// The online services' ports over Qt: HTTP GETs through QNetworkAccessManager (a waiting GET
// runs a local event loop, so the window keeps painting, and is cut off at its time limit), child
// processes through QProcess, and opening an address with the desktop's handler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "online/Ports.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace daz {

struct BodySink;

class QtHttpFetcher : public online::HttpFetcher {
  public:
    QtHttpFetcher();
    ~QtHttpFetcher() override;
    online::HttpReply Get(const std::string& url, std::chrono::milliseconds limit,
                          std::uint64_t maxBytes) override;

  private:
    std::unique_ptr<QNetworkAccessManager> network_;
};

class QtBackgroundFetcher : public online::BackgroundFetcher {
  public:
    QtBackgroundFetcher();
    ~QtBackgroundFetcher() override;
    void Start(const std::string& url, std::chrono::milliseconds limit, std::uint64_t maxBytes,
               const std::filesystem::path& bodyFile = {}) override;
    std::optional<online::HttpReply> TakeReply() override;

  private:
    void Drop();

    std::unique_ptr<QNetworkAccessManager> network_;
    QNetworkReply* reply_ = nullptr;  // owned by network_ until taken
    std::unique_ptr<BodySink> sink_;
    std::optional<online::HttpReply> pending_;  // a fetch that could not start
};

class QtCommandRunner : public online::CommandRunner {
  public:
    online::CommandResult Run(const std::filesystem::path& program,
                              const std::vector<std::string>& args, std::chrono::milliseconds limit,
                              const online::RunWatch& watch = {}) override;
};

// The console extractor installed on this system ("7z", "7zz" or "7za" on the search path), or
// an empty path on Windows, where the program fetches the one the update index lists.
std::filesystem::path InstalledExtractor();

// Opens `address` (a web address or a local file) with the desktop's handler; false when none
// took it.
bool OpenWithDesktop(const std::string& address);

}  // namespace daz
