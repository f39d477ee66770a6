#include "dialogs/ReportReference.h"

#include "core/FormatFloat.h"
#include "core/Utf8Path.h"
#include "dataset/Pictures.h"
#include "dataset/ReportMark.h"

namespace daz {

namespace {

// `count` characters from the 1-based `index`, cut short at the end of the text.
std::string_view Piece(std::string_view text, size_t index, size_t count) {
    return index > text.size() ? std::string_view() : text.substr(index - 1, count);
}

// dd/mm/yyyy from a yyyymmdd date starting at the 1-based `first` character.
std::string DayMonthYear(std::string_view text, size_t first) {
    std::string date(Piece(text, first + 6, 2));
    date += '/';
    date += Piece(text, first + 4, 2);
    date += '/';
    date += Piece(text, first, 4);
    return date;
}

}  // namespace

std::string_view ReportStem(std::string_view reference) {
    return reference.substr(0, reference.find('['));
}

std::optional<std::filesystem::path> ReportFile(const std::filesystem::path& glassFolder,
                                                std::string_view reference) {
    std::string name(ReportStem(reference));
    if (name.empty())
        return std::nullopt;
    name += ".pdf";
    // The same rule as for picture names: only an entry of the folder itself.
    if (!IsPlainFileName(name))
        return std::nullopt;
    return glassFolder / Utf8ToPath(name);
}

std::string ReportStemFor(const DateTime& day, int number) {
    return FormatDateCompact(day) + "-" + FormatFloat(number, "0000");
}

std::string ReportAddedText(std::string_view reference) {
    if (reference.empty())
        return {};
    return "Report Added " + DayMonthYear(reference, 1);
}

std::string ReportStatusText(std::string_view reference) {
    // The first bracket that is not the expiry: a mark without one reads as it always did.
    const size_t open = reference.find('[');
    if (open == std::string_view::npos)
        return {};
    const ReportMark mark = ReadReportMark(reference);
    if (mark.hasExpiry && mark.status.empty())
        return {};
    const std::string_view status = mark.hasExpiry ? mark.status : reference.substr(open + 1);
    const bool valid = !status.empty() && status.front() == '+';
    return (valid ? "Report Valid " : "Report Invalid ") + DayMonthYear(status, 2);
}

std::string WithReportStatus(std::string_view reference, bool valid, const DateTime& day) {
    std::string text(ReportStem(reference));
    text += valid ? "[+" : "[-";
    text += FormatDateCompact(day);
    text += ']';
    // A new status keeps the report's expiry.
    const ReportMark mark = ReadReportMark(reference);
    if (mark.hasExpiry) {
        text += '[';
        text += kReportExpiryWord;
        text += ' ';
        text += mark.expiryText;
        text += ']';
    }
    return text;
}

}  // namespace daz
