#include "selection/GlassGridForm.h"

#include <algorithm>
#include <unordered_map>

#include "calc/GlassRow.h"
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
    // The same lines in a new order: what was worked out for each line moves with it.
    const LineList before = memoGlass;
    Sort(ctx);
    if (inputs_.size() == before.size() && looks.size() == before.size()) {
        std::unordered_map<std::string_view, size_t> at;
        at.reserve(before.size());
        for (size_t i = 0; i < before.size(); ++i)
            at.emplace(before[i], i);
        std::vector<GlassRowInput> inputs(memoGlass.size());
        std::vector<std::array<std::string, 5>> lineCells(memoGlass.size());
        std::vector<GlassRowLook> newLooks(memoGlass.size());
        for (size_t i = 0; i < memoGlass.size(); ++i) {
            const size_t from = at.at(memoGlass[i]);
            inputs[i] = inputs_[from];
            lineCells[i] = std::move(lineCells_[from]);
            newLooks[i].invalid = looks[from].invalid;
            newLooks[i].icon = looks[from].icon;
        }
        inputs_ = std::move(inputs);
        lineCells_ = std::move(lineCells);
        looks = std::move(newLooks);
        ++listRevision;
        Group();
    }
    return true;
}

void GlassGridForm::RefreshRows(const LineList& userGlass,
                                const std::filesystem::path& glassFolder) {
    ReadLines();
    const std::set<std::string> files = FileNamesIn(glassFolder);
    looks.assign(memoGlass.size(), GlassRowLook{});
    for (size_t i = 0; i < memoGlass.size(); ++i) {
        const std::string& line = memoGlass[i];
        GlassRowLook& look = looks[i];
        look.invalid = GlassInvalid(line, userGlass);
        const std::string report = FieldAt(line, 5);
        const std::string file = ToUpperAscii(report.substr(0, report.find('['))) + ".PDF";
        look.icon = look.invalid        ? ReportIcon::Invalid
                    : files.count(file) ? ReportIcon::Pdf
                                        : ReportIcon::Warning;
    }
    Group();
}

void GlassGridForm::Group() {
    // Groups of equal centre-pane values (one decimal; unreadable reads as -99.0), shown only
    // while the list is in centre-pane order.
    const bool grouped = sortTag == 0 || sortTag == 3;
    std::string previous;
    int group = 0;
    for (size_t i = 0; i < looks.size() && i < memoGlass.size(); ++i) {
        GlassRowLook& look = looks[i];
        look.evenGroup = look.groupStart = look.groupEnd = false;
        if (!grouped)
            continue;
        const std::string value = FormatFloat(ReadNumber(FieldAt(memoGlass[i], 2), -99), "0.0");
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

void GlassGridForm::ReadLines() {
    ++listRevision;
    inputs_ = ReadGlassRowInputs(memoGlass);
    lineCells_.clear();
    lineCells_.reserve(memoGlass.size());
    for (const auto& line : memoGlass)
        lineCells_.push_back(GlassLineCells(line));
}

void GlassGridForm::RateRows(GlassGridContext& ctx) {
    header = GlassGridHeader(ctx.state);
    if (inputs_.size() != memoGlass.size()) {
        ReadLines();
        looks.resize(memoGlass.size());
    }
    resultCells_.resize(memoGlass.size());
    rated_ = ctx.state.windowAreaMm2 != 0;
    if (!rated_)
        return;
    // One rater and one scheme label look-up per band for the whole list.
    GlassRowRater rater(ctx.state, ReadSpacerPsi(ctx.spacerLine));
    std::vector<std::pair<std::string, std::string>> sel;
    GlassRowResult result;
    for (size_t i = 0; i < memoGlass.size(); ++i) {
        if (rater.RateInto(inputs_[i], result))
            resultCells_[i] = GlassResultCells(ctx, result, sel);
    }
}

const std::string& GlassGridForm::Cell(size_t line, int column) const {
    static const std::string none;
    if (!rated_ || line >= lineCells_.size() || line >= resultCells_.size() || column < 0 ||
        column > 8)
        return none;
    return column < 5 ? lineCells_[line][static_cast<size_t>(column)]
                      : resultCells_[line][static_cast<size_t>(column - 5)];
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
