#include "core/DateFormat.h"

#include <array>

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {

std::string Pad(int value, int width) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<size_t>(month - 1)];
}

}  // namespace

std::string FormatDateDmySlash(const DateTime& t) {
    return Pad(t.day, 2) + "/" + Pad(t.month, 2) + "/" + Pad(t.year, 4);
}

std::string FormatDateDayMonthName(const DateTime& t) {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int m = t.month >= 1 && t.month <= 12 ? t.month : 1;
    return Pad(t.day, 2) + " " + kMonths[static_cast<size_t>(m - 1)] + " " + Pad(t.year, 4);
}

std::string FormatDateCompact(const DateTime& t) {
    return Pad(t.year, 4) + Pad(t.month, 2) + Pad(t.day, 2);
}

std::string FormatTimeHm(const DateTime& t) {
    return Pad(t.hour, 2) + ":" + Pad(t.minute, 2);
}

long DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<DateTime> ParseDateDmySlash(std::string_view text) {
    const std::string_view t = TrimView(text);
    const size_t a = t.find('/');
    const size_t b = a == std::string_view::npos ? a : t.find('/', a + 1);
    if (b == std::string_view::npos)
        return std::nullopt;
    const auto day = ParseWholeNumber(t.substr(0, a));
    const auto month = ParseWholeNumber(t.substr(a + 1, b - a - 1));
    const auto year = ParseWholeNumber(t.substr(b + 1));
    if (!day || !month || !year || *month < 1 || *month > 12 || *year < 1 || *year > 9999) {
        return std::nullopt;
    }
    if (*day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    DateTime dt;
    dt.year = *year;
    dt.month = *month;
    dt.day = *day;
    return dt;
}

}  // namespace daz
