// Any bytes as a dataset file: decode, split, build every view, check and plan a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Cp1252.h"
#include "dataset/DatasetCheck.h"
#include "dataset/DatasetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    daz::ReadVersionBlockEarly(bytes);
    daz::SectionOrigins origins;
    daz::SplitLeftovers leftovers;
    daz::Dataset d(daz::SplitSectionBytes(bytes, &origins, {}, &leftovers));
    d.SetLeftovers(std::move(leftovers));
    daz::DescribeDroppedLines(d.Leftovers());
    d.Get<daz::GlassTable>();
    d.Get<daz::SpacerTable>();
    d.Get<daz::SystemTable>();
    d.Get<daz::WindowDataTable>();
    d.Get<daz::DoorDataTable>();
    d.Get<daz::PanelTable>();
    d.Get<daz::SelTable>();
    for (const auto& f : daz::CheckDataset(d, &origins))
        daz::FormatFinding(f);
    const auto plan = daz::PlanSave(d, daz::DateTime{2026, 1, 1, 12, 0, 0});
    if (daz::SaveFileBytes(d, plan) != daz::EncodeCp1252(daz::SaveFileText(d, plan))) {
        std::abort();  // the one-pass encoding must equal encoding the text
    }
    daz::ApplySave(d, plan);
    return 0;
}
