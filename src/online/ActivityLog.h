// The activity log "DAZ.Log" in the program folder: one line per event ("Open", "Close",
// "Forced Close") while the file exists. The program never creates it, so an administrator
// turns logging on by creating the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/DateFormat.h"

namespace daz::online {

inline constexpr std::string_view kLogFileName = "DAZ.Log";

struct LogEvent {
    DateTime when;
    std::string user;          // the USERNAME environment value
    std::string computer;      // the COMPUTERNAME environment value
    std::string event;         // "Open", "Close", "Forced Close"
    std::string versionLabel;  // the dataset's version label (version block line 1)
    std::string build;         // the dataset's build (version block line 2)
};

// "05/03/2024 09:15  user computer  (Open) - label (build)".
std::string LogLine(const LogEvent& e);

// Appends the line (Windows-1252, CR LF) to `logFile` when that file exists, in one write at
// the end of the file under the file's write lock, so that two programs logging at once both
// keep their lines. Failures are ignored: false only tells tests nothing was written.
bool AppendLogLine(const std::filesystem::path& logFile, std::string_view line);

}  // namespace daz::online
