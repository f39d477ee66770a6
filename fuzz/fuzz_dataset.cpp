// Any bytes as a dataset file: decode, split, build every view, check and plan a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Cp1252.h"
#include "dataset/DatasetCheck.h"
#include "dataset/DatasetFile.h"

namespace {

// Every path of the reader shows on a few kilobytes; larger inputs only make each run slower
// (their work grows with the number of lines and findings), so fewer inputs are tried.
constexpr size_t kMostInput = 4096;
// Findings of one kind are formatted alike: the first few cover the formatting.
constexpr size_t kFindingsFormatted = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMostInput)
        return 0;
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
    const auto findings = daz::CheckDataset(d, &origins);
    for (size_t i = 0; i < findings.size() && i < kFindingsFormatted; ++i)
        daz::FormatFinding(findings[i]);
    const auto plan = daz::PlanSave(d, daz::DateTime{2026, 1, 1, 12, 0, 0});
    if (daz::SaveFileBytes(d, plan) != daz::EncodeCp1252(daz::SaveFileText(d, plan))) {
        std::abort();  // the one-pass encoding must equal encoding the text
    }
    daz::ApplySave(d, plan);
    return 0;
}
