// The usage report: one GET to the address the update index lists as "DAZLog", with the
// program's release, the dataset build, the manufacturer and the executable's SHA-256 in the
// query, each value percent-encoded.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "online/Fetch.h"

namespace daz::online {

struct UsageReport {
    std::string company1;  // first line of the report's company box
    long release = 0;
    std::string build;       // the dataset's build
    std::string bfrc = "-";  // the manufacturer's scheme number
    std::string company = "-";
    std::string user;
    std::string computer;
    std::string hash;        // SHA-256 of the executable, hex
    std::string executable;  // its full path, UTF-8
};

// Every byte but the unreserved ones (letters, digits, "-._~") as "%XX".
std::string PercentEncode(std::string_view value);

// `base` followed by "?Company1=...&Version=release (Build b)&BFRC=...&Company=...&Other=XX1
// &User=...&Comp=...&Hash=...&Exe=...".
std::string UsageReportAddress(std::string_view base, const UsageReport& report);

// Whether the start-up sends it: the user allows it, and the check ran or this is a numbered
// copy.
bool ShouldSendReport(bool allowed, bool checkRan, bool numberedCopy);

// The report's address from the index (looked up above -1, reusing the check's index), or
// nullopt when the index has no "DAZLog" entry or could not be fetched.
std::optional<std::string> ReportBase(IndexSession& index);

// The SHA-256 of a file as hex, read in blocks; empty when it cannot be read.
std::string FileSha256(const std::filesystem::path& file);

}  // namespace daz::online
