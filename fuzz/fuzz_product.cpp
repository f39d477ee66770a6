// Any bytes as a dataset, then every offered type and system rated as the window would: the
// lists, the lookup, the doorset path, the glass rows, the label and the report drawn on a
// recording canvas. Outside data must never crash the calculation or the drawing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/Calculation.h"
#include "core/Cp1252.h"
#include "dataset/DatasetFile.h"
#include "output/RatingLabel.h"
#include "output/RecordingCanvas.h"
#include "output/Report.h"
#include "selection/GlassGrid.h"
#include "selection/ProductModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const daz::Dataset dataset(daz::SplitSections(daz::SplitCp1252Lines(bytes)));
    daz::Calculation calc;
    daz::ProductModel model(dataset, calc);
    model.visibility.showAllData = true;
    model.LoadSpacers();
    const auto& glass = dataset.Lines(daz::Section::GlassFull);
    if (!glass.empty())
        model.SelectGlass(glass.front());
    model.SelectPanel(0);
    model.LoadTypes("");
    const auto types = model.types.items;
    for (size_t t = 0; t < types.size() && t < 8; ++t) {
        model.LoadTypes(types[t]);
        for (int s = 0; s < static_cast<int>(model.systems.items.size()) && s < 3; ++s) {
            model.systems.SelectIndex(s);
            model.SystemChange();
            if (!model.sections[0].items.empty())
                model.SelectSection(0, model.sections[0].items.back());
            model.withFoam = !model.withFoam;
            model.OptionsChange();

            daz::GlassGridContext grid{calc.State(), dataset, model.spacers.Text(), "", types[t]};
            const daz::LineList rows(
                glass.begin(),
                glass.begin() + static_cast<long>(std::min<size_t>(glass.size(), 20)));
            daz::GlassGridCells(grid, rows, daz::ReadGlassRowInputs(rows));
            daz::SortGlassLines(rows, 6, grid);

            daz::RecordingCanvas canvas(381, 566);
            daz::DrawRatingLabel(
                canvas, calc.Label().value_or(daz::LabelInputs{}),
                daz::RatingLabelContext{calc.State().doorsetRating, calc.State().solarGain, "M"});
            daz::ReportRequest request(calc.State());
            daz::RecordingCanvas page(630, 891);
            daz::DrawReportPage(page, request, 630, 891);
        }
    }
    return 0;
}
