// What the online services need from the outside world: HTTP GETs with a time limit, child
// processes and file operations. The program's adapters implement them (network and process
// classes of the window toolkit); tests implement them with fakes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FileStamp.h"

namespace daz::online {

// How long a synchronous fetch may take before it is reported as failed, so that a server that
// never answers cannot hold up the start-up.
inline constexpr std::chrono::milliseconds kFetchLimit{15000};

struct HttpReply {
    enum class Outcome {
        Answered,  // the server answered: see status
        TimedOut,  // no complete answer within the limit (error: which limit, when known)
        Failed,    // no connection, bad address, reply cut short
        TooLarge,  // the body was longer than the fetch's byte limit: stopped there
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;        // the HTTP status when answered
    std::string body;      // the response body (bytes as sent), unless streamed to a file
    std::string location;  // the "Location" header of a redirect
    std::string error;     // the adapter's reason for Failed or TimedOut, for the status text
    // Set when the body was streamed to a file (background fetches given one): the body is
    // there, not in `body`.
    std::filesystem::path bodyFile;
};

class HttpFetcher {
  public:
    virtual ~HttpFetcher() = default;
    // One GET of `url`; it must return by `limit` (the whole fetch) and stops, answering
    // TooLarge, as soon as the body (or its announced length) passes `maxBytes`. Redirects may be
    // followed by the adapter or returned as they are (status 301, 302, 303, 307, 308 with
    // `location`).
    virtual HttpReply Get(const std::string& url, std::chrono::milliseconds limit,
                          std::uint64_t maxBytes) = 0;
};

// A GET that runs while the window goes on (the program package): started, then polled by a
// timer until its reply is there.
class BackgroundFetcher {
  public:
    virtual ~BackgroundFetcher() = default;
    // Starts a GET of `url` (a running one is dropped); the reply comes within `limit` (the whole
    // fetch), and one whose body passes `maxBytes` stops as TooLarge. With `bodyFile`, the body
    // is streamed into that file (created or emptied) instead of being held in memory.
    virtual void Start(const std::string& url, std::chrono::milliseconds limit,
                       std::uint64_t maxBytes, const std::filesystem::path& bodyFile = {}) = 0;
    // The reply once the GET has ended (handed over once), nullopt while it runs or when none
    // was started. Redirects are returned as they are.
    virtual std::optional<HttpReply> TakeReply() = 0;
};

struct CommandResult {
    bool started = false;  // false when the program could not be started
    int exitCode = -1;
    std::string output;    // standard output and standard error together
    bool stopped = false;  // the watch stopped it
};

// What a run is watched for besides its time limit.
struct RunWatch {
    // Asked about every 100 ms while the program runs; false stops it (killed, `stopped`).
    std::function<bool()> keepGoing;
    // Where the system can enforce it (POSIX), no file the program writes grows beyond this many
    // bytes; 0 for no limit.
    std::uint64_t maxFileBytes = 0;
};

class CommandRunner {
  public:
    virtual ~CommandRunner() = default;
    // Runs `program` with `args` (no shell), standard input on the null device, and waits for
    // it to end within `limit`, collecting its output.
    virtual CommandResult Run(const std::filesystem::path& program,
                              const std::vector<std::string>& args, std::chrono::milliseconds limit,
                              const RunWatch& watch = {}) = 0;
};

// The file operations that installing and updating can fail at, so tests can make one fail.
class Files {
  public:
    virtual ~Files() = default;
    // Replaces `path` with `bytes` as a whole (the old file or the new one, never half).
    virtual bool Write(const std::filesystem::path& path, const std::string& bytes,
                       std::string* why) = 0;
    // Copies `from` to `to`, replacing it as a whole.
    virtual bool Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string* why) = 0;
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // Replaces `path` with `bytes` under its lock, only while it is still as `expected`, keeping
    // the replaced file as `backup` (no backup is left when it fails). *conflict: refused because
    // another program changed the file or is saving it.
    virtual bool ReplaceIfUnchanged(const std::filesystem::path& path, const std::string& bytes,
                                    const FileStamp& expected, const std::filesystem::path& backup,
                                    bool* conflict, std::string* why) = 0;
};

// Files on the disk: writes through AtomicFile, copies through a temporary file moved into
// place.
class DiskFiles : public Files {
  public:
    bool Write(const std::filesystem::path& path, const std::string& bytes,
               std::string* why) override;
    bool Copy(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string* why) override;
    bool Remove(const std::filesystem::path& path) override;
    bool ReplaceIfUnchanged(const std::filesystem::path& path, const std::string& bytes,
                            const FileStamp& expected, const std::filesystem::path& backup,
                            bool* conflict, std::string* why) override;
};

}  // namespace daz::online
