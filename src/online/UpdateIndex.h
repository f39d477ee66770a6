// The update index: one line per distributed item, "name TAB version TAB address [TAB sha256]".
// Looking an item up gives the address of its newest version above the local one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace daz::online {

inline constexpr std::string_view kVerifiedCurrent = "Info: Verified Current";
inline constexpr std::string_view kUnableVerify = "Info: Unable Verify Online";

// The items the program looks up.
inline constexpr std::string_view kPackageItem = "DAZ.7Z";     // the program package (7z)
inline constexpr std::string_view kDatasetItem = "DAZ.DAT";    // the dataset
inline constexpr std::string_view kExtractorItem = "7ZR.EXE";  // the console extractor
inline constexpr std::string_view kReportItem = "DAZLog";      // the usage-report address

struct IndexEntry {
    std::string address;
    std::int64_t version = 0;
    std::string sha256;  // lower-case hex, or empty when the line names no digest
};

struct LookupResult {
    enum class Kind { Newer, Current, NotListed };
    Kind kind = Kind::NotListed;
    IndexEntry entry;  // the newest entry above the local version (Kind::Newer only)

    // The address for Kind::Newer, otherwise the "Info: ..." text shown in the status lines.
    std::string Text() const;
};

// A version field read as an integer: trimmed, a leading sign allowed; anything else, or a
// number beyond 64 bits, reads as 0 so that an unreadable entry never counts as newer.
std::int64_t ReadVersion(std::string_view field);

// Scans every line (TAB-separated, missing fields read as empty) for `name`, compared without
// regard to ASCII case. Top to bottom, each entry above the best version so far (starting at
// `localVersion`) becomes the result. Lines of any length and any bytes are read as they are.
LookupResult LookUp(std::string_view indexText, std::string_view name, std::int64_t localVersion);

}  // namespace daz::online
