#include "dataset/DatasetFile.h"

#include "core/AtomicFile.h"
#include "core/Cp1252.h"
#include "core/DateFormat.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace daz {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kVersionTag = "<MemoVersion>";
constexpr size_t kVersionBuildLine = 2;
constexpr size_t kVersionDateLine = 3;
constexpr size_t kVersionSimulationLine = 4;
}  // namespace

std::string MissingDatasetMessage() {
    return "Unable to open/download DAZ.DAT\nContact DAZ Data Services";
}

std::optional<LineList> ReadDatasetLines(const fs::path& file, std::string* error) {
    auto bytes = ReadFileBytes(file, error);
    if (!bytes)
        return std::nullopt;
    std::string text = DecodeCp1252(*bytes);
    bytes.reset();  // keep the peak memory near twice the file size
    return SplitLines(text);
}

LineList ReadVersionBlockEarly(const LineList& whole) {
    for (size_t i = whole.size(); i-- > 0;) {
        if (whole[i] == kVersionTag)
            return LineList(whole.begin() + static_cast<long>(i) + 1, whole.end());
    }
    return {};
}

std::array<LineList, kSectionCount> SplitSections(
    LineList whole, SectionOrigins* origins,
    const std::function<void(size_t done, size_t total)>& progress) {
    std::array<LineList, kSectionCount> sections;
    constexpr int kNone = -1;
    int current = kNone;  // index of the section being read
    const size_t total = whole.size();
    for (size_t i = 0; i < total; ++i) {
        std::string& line = whole[i];
        std::optional<Section> opened;
        if (line.size() > 2 && line.front() == '<' && line.back() == '>') {
            opened = SectionFromTag(std::string_view(line).substr(1, line.size() - 2));
        }
        if (line.rfind("</", 0) == 0) {
            current = kNone;
        } else if (opened) {
            current = Index(*opened);
        } else if (current != kNone) {
            const auto slot = static_cast<size_t>(current);
            sections[slot].push_back(std::move(line));
            if (origins)
                (*origins)[slot].push_back(static_cast<int>(i));
        }
        if (progress)
            progress(i + 1, total);
    }
    return sections;
}

LoadResult LoadDataset(const fs::path& programFolder, const LoadHooks& hooks) {
    LoadResult result;
    LineList whole = ReadDatasetLines(programFolder / std::string(kDatasetFileName), &result.detail)
                         .value_or(LineList{});
    if (hooks.beforeSplit)
        hooks.beforeSplit(whole, ReadVersionBlockEarly(whole));
    if (whole.empty()) {
        result.error = MissingDatasetMessage();
        return result;
    }
    result.dataset.emplace(SplitSections(std::move(whole), &result.origins, hooks.progress));
    return result;
}

std::optional<int> StoredBuild(const Dataset& dataset) {
    const auto& version = dataset.Lines(Section::Version);
    if (version.size() <= kVersionBuildLine)
        return std::nullopt;
    return ParseWholeNumber(TrimView(version[kVersionBuildLine]));
}

LineList HistoryLines(const DateTime& now, std::string_view build) {
    return {">>>> Thermal Data " + FormatDateDmySlash(now) + " " + FormatTimeHm(now) + " Build (" +
                std::string(build) + ")",
            std::string(67, '_')};
}

long long SimulationCount(const Dataset& dataset) {
    long long combinations = 0;
    for (const auto& block : dataset.Get<SystemTable>().blocks) {
        long long product = 1;
        for (const auto& list : block.lists) {
            long long entries = 0;
            for (const auto& e : list)
                entries += TrimView(e).empty() ? 0 : 1;
            product *= entries + 1;
        }
        combinations += product;
    }
    return combinations * static_cast<long long>(dataset.Lines(Section::Spacer).size());
}

SavePlan PlanSave(const Dataset& dataset, const DateTime& now) {
    SavePlan plan{dataset, {}, {}};
    Dataset& d = plan.updated;
    plan.build = FormatFloat(static_cast<double>(StoredBuild(dataset).value_or(0)) + 1, "0000");

    // A version line the section does not have is not created: the value is dropped.
    d.ReplaceLine(Section::Version, kVersionDateLine, FormatDateDmySlash(now));
    d.ReplaceLine(Section::Version, kVersionBuildLine, plan.build);
    d.ReplaceLine(Section::Version, kVersionSimulationLine, std::to_string(SimulationCount(d)));
    for (Section s : {Section::WindowData, Section::DoorData}) {
        for (auto& line : HistoryLines(now, plan.build))
            d.AppendLine(s, std::move(line));
    }

    for (Section s : kAllSections) {
        plan.fileLines.push_back("<" + std::string(SectionTag(s)) + ">");
        for (const auto& line : d.Lines(s)) {
            if (!TrimView(line).empty())
                plan.fileLines.push_back(line);
        }
        plan.fileLines.push_back("</" + std::string(SectionTag(s)) + ">");
    }
    return plan;
}

bool SaveDataset(Dataset& dataset, const fs::path& programFolder, const Clock& clock,
                 std::string* error) {
    SavePlan plan = PlanSave(dataset, clock.Now());
    const std::string bytes = EncodeCp1252(JoinLinesCrlf(plan.fileLines));
    if (!WriteFileAtomically(programFolder / std::string(kDatasetFileName), bytes, error)) {
        return false;
    }
    dataset = std::move(plan.updated);
    return true;
}

}  // namespace daz
