/*
 * Holds the pure decisions behind the update check: whether the executable is a numbered copy, how
 * many days have passed since the last check, and whether the check should run. It also reads the
 * version block's superseded date and address, and the dataset's build. Each function works only
 * on the strings and the DateTime it is given.
 */
#include "online/UpdateDecisions.h"

#include <charconv>
#include <tuple>

#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz::online {

namespace {

// The whole trimmed text must be an int, otherwise the result is 0. For example "12" gives 12,
// while "12a", "" and "+5" each give 0, because from_chars takes no '+'.
int ReadInt(std::string_view s) {
    s = TrimView(s);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return (ec == std::errc() && end == s.data() + s.size()) ? value : 0;
}

}  // namespace

bool IsNumberedCopy(const std::filesystem::path& executable) {
    const std::string stem = PathToUtf8(executable.stem());
    // For example "DAZ(3)" is true, while "DAZ" and "DAZ)" are false.
    return !stem.empty() && stem.back() == ')' && stem.find('(') != std::string::npos;
}

long DaysSinceLastCheck(std::string_view lastCheck, const DateTime& today) {
    lastCheck = TrimView(lastCheck);
    if (lastCheck.size() != 8)
        return 1000;
    for (char c : lastCheck)
        if (c < '0' || c > '9')
            return 1000;
    const int y = ReadInt(lastCheck.substr(0, 4));
    const int m = ReadInt(lastCheck.substr(4, 2));
    const int d = ReadInt(lastCheck.substr(6, 2));
    // Day 31 is accepted in every month, and year 0000 is accepted.
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return 1000;
    // For example, a last check of "20240130" with today being 2024-02-02 gives 3. A date later
    // than today gives a negative count, so the automatic check does not run.
    return DaysFromCivil(today.year, today.month, today.day) - DaysFromCivil(y, m, d);
}

bool ShouldRunCheck(const CheckInputs& in) {
    // A developer build runs the check only when "check now" is pressed, whatever the other inputs
    // say.
    if (in.developerBuild && !in.checkNowPressed)
        return false;
    return (in.autoUpdate && in.daysSinceLastCheck >= 1) || in.checkNowPressed ||
           in.noDatasetText || in.superseded;
}

bool IsSuperseded(std::string_view dateLine, std::string_view addressLine, const DateTime& now) {
    // Reads up to three slash-separated parts; a part that is missing or unreadable stays 0 and
    // makes the date invalid. For example, "01/02" leaves the year at 0, so the result is false.
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const size_t slash = dateLine.find('/');
        parts[i] = ReadInt(dateLine.substr(0, slash));
        // Once no slash is left, dateLine is emptied, so the parts after it read as 0.
        if (slash == std::string_view::npos) {
            dateLine = {};
            continue;
        }
        dateLine.remove_prefix(slash + 1);
    }
    const auto [day, month, year] = parts;
    if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 0 ||
        TrimView(addressLine).empty())
        return false;
    const auto today = std::make_tuple(now.year, now.month, now.day);
    const auto expiry = std::make_tuple(year, month, day);
    // The tuples compare year first, then month, then day. That is why 31/02 is past on 1 March
    // but not on 29 February.
    if (today != expiry)
        return today > expiry;
    // On the expiry day itself, the dataset is superseded at any moment after 00:00:00.
    return now.hour > 0 || now.minute > 0 || now.second > 0;
}

bool IsSuperseded(const LineList& versionBlock, const DateTime& now) {
    return versionBlock.size() > 6 && IsSuperseded(versionBlock[5], versionBlock[6], now);
}

long BuildOf(const LineList& versionBlock) {
    return versionBlock.size() > 2 ? ReadInt(versionBlock[2]) : 0;
}

}  // namespace daz::online
