// Calendar date and time of day, and the few text formats the program writes and reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daz {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "dd/mm/yyyy", e.g. "05/03/2026".
std::string FormatDateDmySlash(const DateTime& t);
// "dd mmm yyyy" with English month abbreviations, e.g. "05 Mar 2026".
std::string FormatDateDayMonthName(const DateTime& t);
// "yyyymmdd", e.g. "20260305".
std::string FormatDateCompact(const DateTime& t);
// "hh:mm" on the 24-hour clock, e.g. "09:07".
std::string FormatTimeHm(const DateTime& t);

// Days since 1 January 1970 of a proleptic Gregorian date (negative before it).
long DaysFromCivil(int year, int month, int day);

// "dd/mm/yyyy" read back; nullopt when it is not a valid date.
std::optional<DateTime> ParseDateDmySlash(std::string_view text);

}  // namespace daz
