// The "Rate Order List" dialog as plain state: the schedule opened, its items and the rows that
// could not be rated as one grid in line order, the job's summary and verdict, and the exports.
// The window's dialog is a view over it; tests drive it without a display.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/OrderRating.h"
#include "output/OrderReport.h"

namespace daz {

class OrderListForm {
  public:
    enum class Column {
        Line,
        Reference,
        Quantity,
        Size,
        Product,
        Area,
        U,
        G,
        FrameFraction,
        ReferenceBand,
        Verdict,
        Note,  // why a row is not rated, or what is not known
        Count
    };

    // The rule packs are read once from the rule folders; `job` names the nation and today.
    OrderListForm(DataFolders folders, const Clock& clock, OrderJobOptions job);
    OrderListForm(const std::filesystem::path& folder, const Clock& clock, OrderJobOptions options)
        : OrderListForm(SingleDataFolder(folder), clock, std::move(options)) {}

    // Reads and rates a schedule (.csv or .json). `progress(done, total)` after each row; false
    // stops. False with OpenError() when the file cannot be read at all; the last list stays.
    bool Open(const std::filesystem::path& schedule,
              const std::function<bool(size_t, size_t)>& progress = {});
    const std::string& OpenError() const { return openError_; }
    bool HasResult() const { return opened_; }
    const std::filesystem::path& Schedule() const { return schedule_; }

    static std::string ColumnTitle(Column column);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    std::string Cell(int row, Column column) const;
    bool RowIsError(int row) const;

    // "9 pieces on 6 lines, 23.74 m², area-weighted U 1.40 W/m²K, g 0.42"; "1 row not rated".
    std::string Summary() const;
    // "Approved Document L 2021 (England), existing dwellings: pass".
    std::string VerdictLine() const;

    // The exports: the result (CSV or JSON by the extension), HEM JSON, SAP CSV. "" when written,
    // else why not.
    std::string ExportResult(const std::filesystem::path& file) const;
    std::string ExportHem(const std::filesystem::path& file) const;
    std::string ExportSap(const std::filesystem::path& file) const;
    // The job report's texts (the window draws them into a PDF).
    OrderReport Report() const;

    const OrderResult& Result() const { return result_; }
    OrderJobOptions job;

  private:
    struct Row {
        int item = -1;   // index into the items, or
        int error = -1;  // into the errors
    };

    DataFolders folders_;
    const Clock& clock_;
    RulePackSet rules_;  // the verdicts point into it
    std::filesystem::path schedule_;
    OrderResult result_;
    std::vector<Row> rows_;
    std::string openError_;
    bool opened_ = false;
};

}  // namespace daz
