// The update index: one line per distributed item, "name TAB version TAB address [TAB sha256]".
// Looking an item up gives the address of its newest version above the local one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // Refused: the newest entry above the local version is malformed (a digest field that is
    // not 64 hex digits); it is neither taken nor skipped for an older one.
    enum class Kind { Newer, Current, NotListed, Refused };
    Kind kind = Kind::NotListed;
    IndexEntry entry;     // the newest entry above the local version (Kind::Newer only)
    std::string refusal;  // Kind::Refused: "Info: ..." naming the index line and the fault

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

// The index read once into lines grouped by name, for many look-ups of one index (the same
// results as LookUp, each in the time of that name's lines).
class ParsedIndex {
  public:
    explicit ParsedIndex(std::string text);
    ParsedIndex(const ParsedIndex&) = delete;  // the lines point into text_
    ParsedIndex& operator=(const ParsedIndex&) = delete;

    LookupResult Find(std::string_view name, std::int64_t localVersion) const;
    size_t size() const { return lines_.size(); }

  private:
    static constexpr std::uint32_t kNone = 0xffffffff;
    struct Line {
        std::int64_t version = 0;
        std::string_view address;
        std::string_view digest;
        std::uint32_t number = 0;    // the line's number in the index, from 1
        std::uint32_t next = kNone;  // the next line of the same name
    };
    struct Chain {
        std::uint32_t first = kNone;
        std::uint32_t last = kNone;
    };
    std::string text_;
    std::string upper_;  // text_ in upper case: the names' keys point into it
    std::vector<Line> lines_;
    std::unordered_map<std::string_view, Chain> byName_;
};

}  // namespace daz::online
