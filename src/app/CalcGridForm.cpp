#include "app/CalcGridForm.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace daz {

namespace {

constexpr const char* kHeaders[CalcGridForm::kColumnCount] = {
    "", "Reference", "Uvalue", "Edge", "Distance", "Area", "Length", "HeatLoss", "HeatLossEdge"};

// Columns 5 to 8 of a record: area m², edge length mm, frame heat loss and edge heat loss W/K.
double Derived(const FrameRecord& r, int column) {
    switch (column) {
        case 5:
            return r.areaMm2 * 1e-6;
        case 6:
            return r.lengthMm;
        case 7:
            return r.uf * r.areaMm2 * 1e-6;
        default:
            return r.psi * r.lengthMm * 0.001;
    }
}

}  // namespace

std::string CalcGridForm::Cell(const CalcState& state, int row, int column) const {
    if (column < 0 || column >= kColumnCount || row < 0 || row >= rowCount)
        return {};
    if (row == 0)
        return kHeaders[column];
    const int shown = std::min(rowCount - 2, kFrameRecordCount);
    if (row == rowCount - 1) {
        if (column == 1)
            return "Total";
        if (column < 5)
            return {};
        double sum = 0;
        for (int i = 0; i < shown; ++i)
            sum += Derived(state.records[static_cast<size_t>(i)], column);
        return FormatFloat(sum, "0.0000");
    }
    if (row - 1 >= kFrameRecordCount)
        return {};
    const FrameRecord& r = state.records[static_cast<size_t>(row - 1)];
    switch (column) {
        case 0:
            return {};
        case 1:
            return r.name;
        case 2:
            return FormatGeneral(r.uf);
        case 3:
            return FormatGeneral(r.psi);
        case 4:
            return FormatGeneral(r.widthMm);
        default:
            return FormatFloat(Derived(r, column), "0.0000");
    }
}

bool CalcGridForm::SetEditText(CalcState& state, int row, int column, std::string_view text) const {
    if (!Editable(row, column) || row - 1 >= kFrameRecordCount)
        return false;
    FrameRecord& r = state.records[static_cast<size_t>(row - 1)];
    if (column == 1) {
        r.name = std::string(text);
        return true;
    }
    const double value = ReadNumber(TrimView(text), -1);
    if (value == -1)
        return true;  // unreadable text reads as -1: the value stays as it was
    (column == 2 ? r.uf : column == 3 ? r.psi : r.widthMm) = value;
    return true;
}

}  // namespace daz
