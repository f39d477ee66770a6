#include "online/ActivityLog.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "core/AtomicFile.h"
#include "core/Cp1252.h"
#include "core/PlatformFiles.h"

namespace daz::online {

namespace {

// The log's write lock, waited for up to about a second; without it the line is written anyway.
std::optional<platform::WriteLock> TakeLogLock(const std::filesystem::path& logFile) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool busy = false;
        std::string why;
        if (auto lock = platform::WriteLock::Take(LockFileFor(logFile), &busy, &why))
            return lock;
        if (!busy)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

}  // namespace

std::string LogLine(const LogEvent& e) {
    return FormatDateDmySlash(e.when) + " " + FormatTimeHm(e.when) + "  " + e.user + " " +
           e.computer + "  (" + e.event + ") - " + e.versionLabel + " (" + e.build + ")";
}

bool AppendLogLine(const std::filesystem::path& logFile, std::string_view line) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(logFile, ec))
        return false;
    // Held while the end of the file is looked at and the line written: a line being written by
    // another program can be seen half written (a write that crosses a page), which would look
    // like a last line without its ending.
    const auto lock = TakeLogLock(logFile);
    std::string bytes;
    // A last line someone left without its ending gets one, so the new line stays its own.
    {
        std::ifstream in(logFile, std::ios::binary | std::ios::ate);
        const auto size = static_cast<std::streamoff>(in.tellg());
        if (in && size > 0) {
            in.seekg(size - 1);
            const int last = in.get();
            if (last != '\n' && last != '\r')
                bytes = "\r\n";
        }
    }
    bytes += EncodeCp1252(line);
    bytes += "\r\n";
    // Opened for appending, each write lands at the current end of the file, also when another
    // program appended meanwhile; the line goes out in a single write.
    std::ofstream out(logFile, std::ios::binary | std::ios::app);
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace daz::online
