#include "selection/PanelGridForm.h"

#include <algorithm>

#include "calc/NotRated.h"
#include "calc/Rating.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Utf8Path.h"
#include "dataset/Pictures.h"

namespace daz {

size_t OfferedPanelCount(bool panelChoiceShown, Infill infill, size_t panelRecords) {
    constexpr size_t kHalfGlazedPanels = 3;
    if (!panelChoiceShown || infill == Infill::Glazed)
        return 0;
    return infill == Infill::FullPanel ? panelRecords : std::min(panelRecords, kHalfGlazedPanels);
}

PanelResult RatePanel(const CalcState& state, double panelU, double panelPsi) {
    CalcState withPanel = state;
    withPanel.geometry.panelU = panelU;
    withPanel.geometry.panelPsi = panelPsi;
    PanelResult r;
    r.uValue = UValueBR443(withPanel, ReadNumber(state.glassUgText, -1), state.records[0].psi);
    if (state.type == ProductType::HingeDoorSingle)
        r.dser = -(r.uValue + ReadNumber(state.airLeakageText, -1) * 0.0165 * 2.54) * 68.5;
    return r;
}

void PanelGridForm::RateRows(const CalcState& state, const LineStore& panels) {
    rows.assign(panels.size(), PanelRow{});
    // A row is rated where the door would be with that panel: the frame determined, a glass that
    // can be rated and the system's air leakage; otherwise "npd", as the door's result says.
    const bool rated = state.performanceDetermined &&
                       GlassNotRatedReason(state.glassUgText, state.glassGText).empty() &&
                       InputsNotRatedReason(state, false).empty();
    std::string previousDesign;
    int group = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        const std::string line = std::string(panels[i]) + ",";
        PanelRow& panel = rows[i];
        for (size_t c = 0; c < 5; ++c)
            panel.cells[c] = FieldAt(line, static_cast<int>(c));
        const double up = ReadNumber(FieldAt(line, 3), 0);
        const double psiP = ReadNumber(FieldAt(line, 4), 0);
        if (up > 0 && psiP > 0 && !rated) {
            panel.cells[5] = panel.cells[6] = "npd";
        } else if (up > 0 && psiP > 0) {
            const PanelResult r = RatePanel(state, up, psiP);
            panel.cells[6] = FormatFloat(r.uValue, "0.00");
            panel.cells[5] =
                std::string(RatingBand(r.dser, state.type == ProductType::HingeDoorSingle));
        }
        const std::string field1 = FieldAt(line, 1);
        const std::string design = field1.substr(0, field1.find('-'));
        if (i == 0 || design != previousDesign)
            ++group;
        panel.evenGroup = group % 2 == 0;
        previousDesign = design;
    }
}

void PanelGridForm::FindPicture(const std::filesystem::path& programFolder,
                                const LineStore& panels) {
    picture.clear();
    const int record = row - 1;
    if (record < 0 || record >= static_cast<int>(panels.size()))
        return;
    const std::string code = FieldAt(std::string(panels[static_cast<size_t>(record)]) + ",", 1);
    const std::string design = code.substr(0, code.find('-'));
    if (design.empty())
        return;
    if (const auto found = FindFile(programFolder / "DoorPanels", design + ".bmp"))
        picture = PathToUtf8(*found);
}

}  // namespace daz
