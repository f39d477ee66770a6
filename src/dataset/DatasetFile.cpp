#include "dataset/DatasetFile.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "core/AtomicFile.h"
#include "core/Cp1252.h"
#include "core/DateFormat.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kVersionTag = "<MemoVersion>";
constexpr size_t kVersionBuildLine = 2;
constexpr size_t kVersionDateLine = 3;
constexpr size_t kVersionSimulationLine = 4;

// A line the split reads as a tag: any "</..." line, or an exact "<Tag>".
bool IsTagLine(const std::string& line) {
    if (line.rfind("</", 0) == 0)
        return true;
    return line.size() > 2 && line.front() == '<' && line.back() == '>' &&
           SectionFromTag(std::string_view(line).substr(1, line.size() - 2));
}
}  // namespace

std::string MissingDatasetMessage() {
    return "Unable to open/download DAZ.DAT\nContact DAZ Data Services";
}

std::optional<LineList> ReadDatasetLines(const fs::path& file, std::string* error) {
    const auto bytes = ReadFileBytes(file, error);
    if (!bytes)
        return std::nullopt;
    return SplitCp1252Lines(*bytes);
}

LineList ReadVersionBlockEarly(const LineList& whole) {
    for (size_t i = whole.size(); i-- > 0;) {
        if (whole[i] == kVersionTag)
            return LineList(whole.begin() + static_cast<std::ptrdiff_t>(i) + 1, whole.end());
    }
    return {};
}

std::array<LineList, kSectionCount> SplitSections(
    LineList whole, SectionOrigins* origins,
    const std::function<void(size_t done, size_t total)>& progress, SplitLeftovers* leftovers) {
    // First pass: the section of every line (or none), so each list is sized once.
    constexpr signed char kNone = -1;
    const size_t total = whole.size();
    std::vector<signed char> owner(total, kNone);
    std::array<size_t, kSectionCount> counts{};
    signed char current = kNone;
    size_t firstTag = total;
    for (size_t i = 0; i < total; ++i) {
        const std::string& line = whole[i];
        if (line.rfind("</", 0) == 0) {
            current = kNone;
            firstTag = std::min(firstTag, i);
            continue;
        }
        if (line.size() > 2 && line.front() == '<' && line.back() == '>') {
            if (const auto opened =
                    SectionFromTag(std::string_view(line).substr(1, line.size() - 2))) {
                current = static_cast<signed char>(Index(*opened));
                firstTag = std::min(firstTag, i);
                continue;
            }
        }
        owner[i] = current;
        if (current != kNone)
            ++counts[static_cast<size_t>(current)];
        else if (firstTag == total && NearMissTagReason(line))
            firstTag = i;  // meant as the first tag: what follows is not preamble
    }
    if (leftovers) {
        *leftovers = {};
        leftovers->preamble.assign(whole.begin(),
                                   whole.begin() + static_cast<std::ptrdiff_t>(firstTag));
        for (size_t i = firstTag; i < total; ++i) {
            if (owner[i] == kNone && !IsTagLine(whole[i]) && !TrimView(whole[i]).empty())
                leftovers->dropped.push_back({static_cast<int>(i + 1), whole[i]});
        }
    }
    std::array<LineList, kSectionCount> sections;
    for (size_t k = 0; k < sections.size(); ++k) {
        sections[k].reserve(counts[k]);
        if (origins)
            (*origins)[k].reserve(counts[k]);
    }
    for (size_t i = 0; i < total; ++i) {
        if (owner[i] != kNone) {
            const auto slot = static_cast<size_t>(owner[i]);
            sections[slot].push_back(std::move(whole[i]));
            if (origins)
                (*origins)[slot].push_back(static_cast<int>(i));
        }
        if (progress)
            progress(i + 1, total);
    }
    return sections;
}

std::vector<std::string> DescribeDroppedLines(const SplitLeftovers& leftovers) {
    std::vector<std::string> out;
    const auto& dropped = leftovers.dropped;
    for (size_t i = 0; i < dropped.size();) {
        const std::string file = std::string(kDatasetFileName) + ":";
        if (const auto why = NearMissTagReason(dropped[i].text)) {
            out.push_back(file + std::to_string(dropped[i].fileLine) + ": `" + dropped[i].text +
                          "` is not a section tag (" + *why + ")");
            ++i;
            continue;
        }
        // A run of consecutive lines in no section.
        size_t j = i + 1;
        while (j < dropped.size() && dropped[j].fileLine == dropped[j - 1].fileLine + 1 &&
               !NearMissTagReason(dropped[j].text))
            ++j;
        const int first = dropped[i].fileLine;
        const int last = dropped[j - 1].fileLine;
        out.push_back(file + std::to_string(first) +
                      (last > first ? "-" + std::to_string(last) + ": lines" : ": line") +
                      " outside every section");
        i = j;
    }
    return out;
}

namespace {

LoadResult LoadDatasetOrThrow(const fs::path& programFolder, const LoadHooks& hooks) {
    LoadResult result;
    const fs::path file = programFolder / std::string(kDatasetFileName);
    FileStamp stamp;
    LineList whole;
    {
        const auto bytes = ReadFileBytes(file, &result.detail, &stamp);
        if (bytes)
            whole = SplitCp1252Lines(*bytes);
    }
    if (hooks.beforeSplit)
        hooks.beforeSplit(whole, ReadVersionBlockEarly(whole));
    if (whole.empty()) {
        result.error = MissingDatasetMessage();
        if (result.detail.empty())
            result.detail = PathToUtf8(file) + ": is empty";
        return result;
    }
    SplitLeftovers leftovers;
    result.dataset.emplace(
        SplitSections(std::move(whole), &result.origins, hooks.progress, &leftovers));
    result.dataset->SetLeftovers(std::move(leftovers));
    result.dataset->SetSource({file, stamp});
    return result;
}

}  // namespace

LoadResult LoadDataset(const fs::path& programFolder, const LoadHooks& hooks) {
    try {
        return LoadDatasetOrThrow(programFolder, hooks);
    } catch (const std::bad_alloc&) {
        const fs::path file = programFolder / std::string(kDatasetFileName);
        std::error_code ec;
        const auto bytes = fs::file_size(file, ec);
        LoadResult result;
        result.error = "not enough memory to load " + std::string(kDatasetFileName) + " (" +
                       std::to_string(ec ? 0 : (bytes + (1 << 20) - 1) >> 20) + " MB)";
        result.detail = PathToUtf8(file) + ": " + result.error;
        return result;
    }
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

namespace {

// a x b and a + b for counts from 0 to kMostSimulations, stopping at kMostSimulations: the
// limit is small enough that neither can overflow before the comparison.
long long CappedProduct(long long a, long long b) {
    if (a != 0 && b > kMostSimulations / a)
        return kMostSimulations;
    return std::min(a * b, kMostSimulations);
}
long long CappedSum(long long a, long long b) {
    return std::min(a + b, kMostSimulations);
}

}  // namespace

long long SimulationCount(const Dataset& dataset) {
    long long combinations = 0;
    for (const auto& block : dataset.Get<SystemTable>().blocks) {
        long long product = 1;
        for (const auto& list : block.lists) {
            long long entries = 0;
            for (const auto& e : list)
                entries += TrimView(e).empty() ? 0 : 1;
            product = CappedProduct(product, std::min(entries + 1, kMostSimulations));
        }
        combinations = CappedSum(combinations, product);
    }
    const auto spacers = static_cast<long long>(
        std::min<size_t>(dataset.Lines(Section::Spacer).size(), kMostSimulations));
    return CappedProduct(combinations, spacers);
}

SavePlan PlanSave(const Dataset& dataset, const DateTime& now) {
    SavePlan plan;
    plan.build = FormatFloat(static_cast<double>(StoredBuild(dataset).value_or(0)) + 1, "0000");
    plan.version = dataset.Lines(Section::Version);
    // A version line the section does not have is not created: the value is dropped.
    auto set = [&](size_t index, std::string text) {
        if (index < plan.version.size())
            plan.version[index] = std::move(text);
    };
    set(kVersionDateLine, FormatDateDmySlash(now));
    set(kVersionBuildLine, plan.build);
    set(kVersionSimulationLine, std::to_string(SimulationCount(dataset)));
    plan.history = HistoryLines(now, plan.build);
    return plan;
}

namespace {

// The saved file, each line given to `append` (plain or encoding) and ended by CR LF.
template <typename Append>
std::string BuildSaveFile(const Dataset& dataset, const SavePlan& plan, Append append) {
    const auto linesOf = [&](Section s) -> const LineList& {
        return s == Section::Version ? plan.version : dataset.Lines(s);
    };
    const auto takesHistory = [](Section s) {
        return s == Section::WindowData || s == Section::DoorData;
    };
    size_t total = 0;
    for (Section s : kAllSections) {
        total += 2 * SectionTag(s).size() + 9;
        for (const auto& line : linesOf(s))
            total += line.size() + 2;
        if (takesHistory(s)) {
            for (const auto& line : plan.history)
                total += line.size() + 2;
        }
    }
    for (const auto& line : dataset.Leftovers().preamble)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    // The text before the first tag goes back where it was, as it was.
    for (const auto& line : dataset.Leftovers().preamble) {
        append(out, line);
        out.append("\r\n");
    }
    const auto addContent = [&](const LineList& lines) {
        for (const auto& line : lines) {
            if (!TrimView(line).empty()) {
                append(out, line);
                out.append("\r\n");
            }
        }
    };
    for (Section s : kAllSections) {
        out.append("<").append(SectionTag(s)).append(">\r\n");
        addContent(linesOf(s));
        if (takesHistory(s))
            addContent(plan.history);
        out.append("</").append(SectionTag(s)).append(">\r\n");
    }
    return out;
}

}  // namespace

std::string SaveFileText(const Dataset& dataset, const SavePlan& plan) {
    return BuildSaveFile(dataset, plan,
                         [](std::string& out, std::string_view line) { out.append(line); });
}

std::string SaveFileBytes(const Dataset& dataset, const SavePlan& plan) {
    return BuildSaveFile(dataset, plan,
                         [](std::string& out, std::string_view line) { AppendCp1252(out, line); });
}

void ApplySave(Dataset& dataset, const SavePlan& plan) {
    dataset.SetLines(Section::Version, plan.version);
    for (Section s : {Section::WindowData, Section::DoorData}) {
        for (const auto& line : plan.history)
            dataset.AppendLine(s, line);
    }
}

bool SaveDataset(Dataset& dataset, const fs::path& programFolder, const Clock& clock,
                 std::string* error) {
    const std::vector<std::string> lost = DescribeDroppedLines(dataset.Leftovers());
    if (!lost.empty()) {
        if (error) {
            *error = "the load could not place " +
                     std::to_string(dataset.Leftovers().dropped.size()) + " line(s) of " +
                     std::string(kDatasetFileName) +
                     ", which a save would lose; correct the file and load it again:";
            for (size_t i = 0; i < lost.size() && i < 20; ++i)
                *error += "\n" + lost[i];
            if (lost.size() > 20)
                *error += "\n(and " + std::to_string(lost.size() - 20) + " more)";
        }
        return false;
    }
    const SavePlan plan = PlanSave(dataset, clock.Now());
    const std::string bytes = SaveFileBytes(dataset, plan);
    const fs::path file = programFolder / std::string(kDatasetFileName);
    // Saved over the file it was loaded from: only if that is still as it was loaded. Saved
    // elsewhere (a dataset made in memory, a copy into another folder): the file is replaced.
    const auto& source = dataset.Source();
    FileStamp written;
    if (source && source->file == file) {
        if (!WriteFileIfUnchanged(file, bytes, source->stamp, &written, error))
            return false;
    } else {
        if (!WriteFileAtomically(file, bytes, error))
            return false;
        written = StampOf(file, bytes);
    }
    dataset.SetSource({file, written});
    ApplySave(dataset, plan);
    return true;
}

}  // namespace daz
