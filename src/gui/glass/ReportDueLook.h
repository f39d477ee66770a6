// How the glass grid marks a row whose test report has expired or is due: a short word before
// the specification ("Expired", "Due") in a colour of its own, so the state is read in words as
// well as seen, with the date in the row's tip.
#pragma once

#include <string_view>

#include "dataset/ReportMark.h"
#include "gui/glass/GridCells.h"
#include "output/Canvas.h"

namespace daz::gui {

// An expired report takes the grid's error red; a due one a brown of its own. On white and the
// even-group yellow; the selected row's blue takes the light ones.
inline constexpr Rgb kReportExpiredRed = kGridErrorText;
inline constexpr Rgb kReportDueBrown{140, 70, 0};
inline constexpr Rgb kReportExpiredRedSelected = kGridErrorTextSelected;
inline constexpr Rgb kReportDueBrownSelected{255, 214, 150};

// "Expired", "Due", or "" for a report that is neither.
inline std::string_view ReportDueWord(ReportDue due) {
    switch (due) {
        case ReportDue::Expired:
            return "Expired";
        case ReportDue::Due:
            return "Due";
        case ReportDue::None:
        case ReportDue::Current:
            break;
    }
    return {};
}

inline Rgb ReportDueColour(ReportDue due, bool selected) {
    if (due == ReportDue::Expired)
        return selected ? kReportExpiredRedSelected : kReportExpiredRed;
    return selected ? kReportDueBrownSelected : kReportDueBrown;
}

}  // namespace daz::gui
