// The program package's download as a state machine: first the console extractor (once per
// run), then the package, each followed through redirects and saved in the download folder; then
// the archive is ready to install. The adapter runs each fetch in the background and hands the
// reply back, so the window keeps painting.
#pragma once

#include <filesystem>
#include <string>

#include "online/Ports.h"
#include "online/UpdateIndex.h"

namespace daz::online {

class ProgramDownload {
  public:
    enum class State { Idle, Extractor, Package, Ready };

    struct Step {
        enum class Kind {
            None,     // nothing to do
            Fetch,    // start a GET of `url` streaming into the file `target`; hand its reply
                      // to OnReply
            Install,  // the archive `target` is downloaded: install it (Installer)
            Failed,   // the download stopped; `text` is the "Info: ..." status
        };
        Kind kind = Kind::None;
        std::string url;
        std::filesystem::path target;
        std::string text;
    };

    ProgramDownload(Files& files, std::filesystem::path downloadFolder)
        : files_(files), folder_(std::move(downloadFolder)) {}

    // Starts the download of `package` (saved as `itemName` in the download folder). The first
    // download of a run fetches the extractor first, whose entry `extractor` is (a look-up of
    // "7ZR.EXE" above -1; an "Info" result fails the download).
    Step Start(const IndexEntry& package, const std::string& itemName,
               const LookupResult& extractor);
    // The reply to the last Fetch. A redirect fetches its Location into the same file; a 200
    // answer is checked against the index's digest and saved; any other end stops the download
    // (state Idle) with an "Info: ..." status naming it.
    Step OnReply(const HttpReply& reply);

    State state() const { return state_; }
    // Fetching the extractor or the package.
    bool IsRunning() const { return state_ == State::Extractor || state_ == State::Package; }
    // Use the console extractor installed on this system instead of fetching one (systems where
    // the index's extractor, a Windows program, cannot run).
    void UseInstalledExtractor(std::filesystem::path extractor) {
        extractor_ = std::move(extractor);
    }
    // The extractor saved by this run (empty until then).
    const std::filesystem::path& extractorPath() const { return extractor_; }

  private:
    Step Fail(std::string text);
    Step FetchCurrent();

    Files& files_;
    std::filesystem::path folder_;
    State state_ = State::Idle;
    IndexEntry current_;  // what is being fetched now
    std::string url_;     // where it is fetched from now (after redirects)
    std::filesystem::path target_;
    int redirects_ = 0;
    IndexEntry package_;
    std::filesystem::path packagePath_;
    std::filesystem::path extractor_;
};

}  // namespace daz::online
