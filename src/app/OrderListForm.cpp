#include "app/OrderListForm.h"

#include <algorithm>
#include <sstream>

#include "app/OrderExport.h"
#include "core/AtomicFile.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

namespace {

constexpr std::uintmax_t kMostScheduleBytes = 64u << 20;

std::string Fixed(const std::optional<double>& value, std::string_view pattern) {
    return value ? FormatFloat(*value, pattern) : std::string("not known");
}

std::string WriteText(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    return WriteFileAtomically(file, text, &error) ? std::string() : error;
}

template <typename Writer>
std::string Written(Writer&& write) {
    std::ostringstream out;
    write(out);
    return out.str();
}

}  // namespace

OrderListForm::OrderListForm(DataFolders folders, const Clock& clock, OrderJobOptions options)
    : job(options),
      folders_(std::move(folders)),
      clock_(clock),
      rules_(LoadRulePacks(folders_.rules)) {}

bool OrderListForm::Open(const std::filesystem::path& schedule,
                         const std::function<bool(size_t, size_t)>& progress) {
    const std::string name = PathToUtf8(schedule);
    const bool json = EndsWithIgnoringCase(name, ".json");
    if (!json && !EndsWithIgnoringCase(name, ".csv")) {
        openError_ = name + ": an order list is a .csv or .json file";
        return false;
    }
    std::string error;
    const auto bytes = ReadFileBytes(schedule, &error, nullptr, kMostScheduleBytes);
    if (!bytes) {
        openError_ = error;
        return false;
    }
    const OrderSchedule read = json ? ReadScheduleJson(*bytes) : ReadScheduleCsv(*bytes);
    if (!read.error.empty()) {
        openError_ = name + ": " + read.error;
        return false;
    }
    OrderRater rater(folders_, clock_);
    result_ = rater.Rate(read, job, rules_, progress);
    schedule_ = schedule;
    openError_.clear();
    opened_ = true;

    rows_.clear();
    for (size_t i = 0; i < result_.items.size(); ++i)
        rows_.push_back(Row{static_cast<int>(i), -1});
    for (size_t e = 0; e < result_.errors.size(); ++e)
        rows_.push_back(Row{-1, static_cast<int>(e)});
    const auto lineOf = [this](const Row& r) {
        return r.item >= 0 ? result_.items[static_cast<size_t>(r.item)].line
                           : result_.errors[static_cast<size_t>(r.error)].line;
    };
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const Row& a, const Row& b) { return lineOf(a) < lineOf(b); });
    return true;
}

std::string OrderListForm::ColumnTitle(Column column) {
    switch (column) {
        case Column::Line:
            return "Line";
        case Column::Reference:
            return "Reference";
        case Column::Quantity:
            return "Qty";
        case Column::Size:
            return "W x H mm";
        case Column::Product:
            return "Product";
        case Column::Area:
            return "Area m²";
        case Column::U:
            return "U W/m²K";
        case Column::G:
            return "g";
        case Column::FrameFraction:
            return "Frame";
        case Column::ReferenceBand:
            return "Band (ref. size)";
        case Column::Verdict:
            return "Verdict";
        case Column::Note:
        case Column::Count:
            break;
    }
    return "Note";
}

bool OrderListForm::RowIsError(int row) const {
    return row >= 0 && row < RowCount() && rows_[static_cast<size_t>(row)].error >= 0;
}

std::string OrderListForm::Cell(int row, Column column) const {
    if (row < 0 || row >= RowCount())
        return {};
    const Row& r = rows_[static_cast<size_t>(row)];
    if (r.error >= 0) {
        const OrderError& e = result_.errors[static_cast<size_t>(r.error)];
        if (column == Column::Line)
            return std::to_string(e.line);
        if (column == Column::Note)
            return "Not rated: " + e.message;
        return {};
    }
    const OrderItem& i = result_.items[static_cast<size_t>(r.item)];
    switch (column) {
        case Column::Line:
            return std::to_string(i.line);
        case Column::Reference:
            return i.reference;
        case Column::Quantity:
            return std::to_string(i.quantity);
        case Column::Size:
            return FormatGeneral(i.widthMm) + " x " + FormatGeneral(i.heightMm);
        case Column::Product:
            return i.type + ", " + i.system;
        case Column::Area:
            return FormatFloat(i.areaM2, "0.00");
        case Column::U:
            return Fixed(i.uValue, "0.00");
        case Column::G:
            return Fixed(i.gValue, "0.00");
        case Column::FrameFraction:
            return FormatFloat(i.frameFraction, "0.000");
        case Column::ReferenceBand:
            return i.ratingName + " " + i.referenceBand;
        case Column::Verdict:
            return VerdictText(i.verdict);
        case Column::Note: {
            std::string note;
            for (const std::string& why : i.notKnown)
                note += (note.empty() ? "" : "; ") + why;
            return note;
        }
        case Column::Count:
            break;
    }
    return {};
}

std::string OrderListForm::Summary() const {
    if (!opened_)
        return "No order list is open.";
    const OrderJobTotals& j = result_.job;
    std::string text = std::to_string(j.quantity) + (j.quantity == 1 ? " piece" : " pieces") +
                       " on " + std::to_string(j.items) + (j.items == 1 ? " line" : " lines") +
                       ", " + FormatFloat(j.areaM2, "0.00") + " m², area-weighted U " +
                       Fixed(j.uAreaWeighted, "0.00") + " W/m²K, g " +
                       Fixed(j.gAreaWeighted, "0.00");
    if (!result_.errors.empty()) {
        text += "; " + std::to_string(result_.errors.size()) +
                (result_.errors.size() == 1 ? " row" : " rows") + " not rated";
    }
    return text;
}

std::string OrderListForm::VerdictLine() const {
    if (!opened_)
        return {};
    return result_.ruleName + ", " +
           (result_.work == OrderWork::New ? "new dwellings" : "existing dwellings") + ": " +
           VerdictText(result_.job.verdict);
}

std::string OrderListForm::ExportResult(const std::filesystem::path& file) const {
    const bool json = EndsWithIgnoringCase(PathToUtf8(file), ".json");
    return WriteText(file, Written([&](std::ostream& o) {
                         if (json)
                             WriteOrderJson(result_, o);
                         else
                             WriteOrderCsv(result_, o);
                     }));
}

std::string OrderListForm::ExportHem(const std::filesystem::path& file) const {
    return WriteText(file, Written([&](std::ostream& o) { WriteHemJson(result_, o); }));
}

std::string OrderListForm::ExportSap(const std::filesystem::path& file) const {
    return WriteText(file, Written([&](std::ostream& o) { WriteSapCsv(result_, o); }));
}

OrderReport OrderListForm::Report() const {
    return OrderReportOf(result_, job);
}

}  // namespace daz
