#include "app/GlassChoice.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

void GlassChoice::Load(LineStore datasetGlass, LineList userGlass) {
    datasetGlass_ = std::move(datasetGlass);
    userGlass_ = std::move(userGlass);
}

void GlassChoice::ApplySupplier(GlassGridContext& ctx, const std::filesystem::path& glassFolder) {
    grid_.ApplySupplier(datasetGlass_, userGlass_, ctx);
    grid_.RefreshRows(userGlass_, glassFolder);
}

bool GlassChoice::SelectLine(std::string_view glassLine) {
    const auto& lines = grid_.workingLines;
    const auto it = std::find(lines.begin(), lines.end(), glassLine);
    if (it == lines.end())
        return false;
    grid_.row = static_cast<int>(it - lines.begin()) + 1;
    return true;
}

bool GlassChoice::SortByColumn(int column, GlassGridContext& ctx) {
    return grid_.HeaderClick(column, ctx);
}

void GlassChoice::Resort(GlassGridContext& ctx, const std::filesystem::path& glassFolder) {
    grid_.Sort(ctx);
    grid_.RefreshRows(userGlass_, glassFolder);
}

void GlassChoice::ShowGlass(std::string spec, std::string supplier, std::string report,
                            std::string_view glassLine) {
    specText_ = std::move(spec);
    supplierText_ = std::move(supplier);
    reportText_ = std::move(report);
    // A line without field 4 has no spacer of its own (the field reader would give its last
    // field, the g value, instead).
    const double ownPsi = ReadNumber(StrictFieldAt(glassLine, 4), 0);
    spacerBoxShown_ = ownPsi > 0;
    spacerPsiText_ = spacerBoxShown_ ? FormatGeneral(ownPsi) : std::string();
}

void GlassChoice::ApplySpacerDisplay() {
    if (grid_.supplierChoice.Text() == "Crystal Units") {
        spacerPsiText_ = "0.052";
        spacerBoxShown_ = true;
    } else {
        spacerBoxShown_ = false;
    }
}

void GlassChoice::AddUserGlass(std::string record) {
    userGlass_.push_back(std::move(record));
    userGlassChanged_ = true;
}

bool GlassChoice::DeleteCurrentGlass() {
    if (!grid_.DeleteCurrent(userGlass_))
        return false;
    userGlassChanged_ = true;
    return true;
}

}  // namespace daz
