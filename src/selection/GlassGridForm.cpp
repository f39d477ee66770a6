#include "selection/GlassGridForm.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

namespace {

// The upper-cased names of the files in a folder, read once for a whole list of lookups.
std::set<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        names.insert(ToUpperAscii(PathToUtf8(it->path().filename())));
    }
    return names;
}

}  // namespace

std::vector<std::string> SupplierTabs(const LineList& datasetGlass) {
    std::vector<std::string> collected;
    std::string text;  // the collected names, searched as one text
    for (const auto& line : datasetGlass) {
        const std::string supplier = FieldAt(line, 1);
        if (Contains(text, supplier))
            continue;
        collected.push_back(supplier);
        text += supplier + "\n";
    }
    std::sort(collected.begin(), collected.end());
    collected.insert(collected.begin(), "User Glass");
    collected.push_back("All Glass");
    return collected;
}

void GlassGridForm::FillSuppliers(const LineList& datasetGlass) {
    comboBoxSupplier.Clear();
    comboBoxSupplier.items = SupplierList(datasetGlass);
    comboBoxSupplier.SelectIndex(0);
    supplierTabs = SupplierTabs(datasetGlass);
}

void GlassGridForm::ApplySupplier(const LineList& datasetGlass, const LineList& userGlass,
                                  GlassGridContext& ctx) {
    if (RowCount() > 1)
        row = 1;
    memoGlass = FilterBySupplier(datasetGlass, userGlass, comboBoxSupplier.Text(),
                                 comboBoxSupplier.index, comboBoxSupplier.Text());
    Sort(ctx);
}

void GlassGridForm::Sort(GlassGridContext& ctx) {
    const std::string current = CurrentLine();
    memoGlass = SortGlassLines(memoGlass, sortTag, ctx);
    row = std::min(row, RowCount() - 1);
    if (!current.empty()) {
        const auto it = std::find(memoGlass.begin(), memoGlass.end(), current);
        if (it != memoGlass.end())
            row = static_cast<int>(it - memoGlass.begin()) + 1;
    }
}

bool GlassGridForm::HeaderClick(int column, GlassGridContext& ctx) {
    if (column < 0 || column >= 8)
        return false;  // the SEL column keeps the order
    const int tag = column == 0 ? 9 : column;
    if (tag == sortTag)
        return false;
    sortTag = tag;
    Sort(ctx);
    return true;
}

void GlassGridForm::RefreshRows(const LineList& userGlass,
                                const std::filesystem::path& glassFolder) {
    ++listRevision;
    inputs_ = ReadGlassRowInputs(memoGlass);
    const std::set<std::string> files = FileNamesIn(glassFolder);
    looks.assign(memoGlass.size(), GlassRowLook{});
    const bool grouped = sortTag == 0 || sortTag == 3;
    std::string previous;
    int group = 0;
    for (size_t i = 0; i < memoGlass.size(); ++i) {
        const std::string& line = memoGlass[i];
        GlassRowLook& look = looks[i];
        look.invalid = GlassInvalid(line, userGlass);
        const std::string report = FieldAt(line, 5);
        const std::string file = ToUpperAscii(report.substr(0, report.find('['))) + ".pdf";
        look.icon = look.invalid        ? ReportIcon::Invalid
                    : files.count(file) ? ReportIcon::Pdf
                                        : ReportIcon::Warning;
        if (!grouped)
            continue;
        // Groups of equal centre-pane values (one decimal; unreadable reads as -99.0).
        const std::string value = FormatFloat(ReadNumber(FieldAt(line, 2), -99), "0.0");
        if (i == 0 || value != previous) {
            ++group;
            look.groupStart = true;
            if (i > 0)
                looks[i - 1].groupEnd = true;
        }
        look.evenGroup = group % 2 == 0;
        previous = value;
    }
    if (grouped && !looks.empty())
        looks.back().groupEnd = true;
}

void GlassGridForm::RateRows(GlassGridContext& ctx) {
    header = GlassGridHeader(ctx.state);
    if (inputs_.size() != memoGlass.size())
        inputs_ = ReadGlassRowInputs(memoGlass);
    cells = GlassGridCells(ctx, memoGlass, inputs_);
}

std::string GlassGridForm::CurrentLine() const {
    const int line = row - 1;
    return line >= 0 && line < static_cast<int>(memoGlass.size())
               ? memoGlass[static_cast<size_t>(line)]
               : std::string();
}

int GlassGridForm::RowCount() const {
    return std::max<int>(static_cast<int>(memoGlass.size()) + 1, 2);
}

bool GlassGridForm::DeleteCurrent(LineList& userGlass) {
    const int line = row - 1;
    if (line < 0 || line >= static_cast<int>(memoGlass.size()))
        return false;
    const std::string glass = memoGlass[static_cast<size_t>(line)];
    memoGlass.erase(memoGlass.begin() + line);
    std::erase(userGlass, glass);
    row = std::min(row, RowCount() - 1);
    return true;
}

}  // namespace daz
