#include "app/UpdateImpact.h"

#include "app/DiffExport.h"
#include "core/Text.h"
#include "dataset/DatasetFile.h"

namespace daz {

std::vector<std::string> ImpactSystemsFrom(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(";\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view name = TrimView(text.substr(start, end - start));
        if (!name.empty())
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

DatasetDiffList ImpactOfUpdate(std::string_view currentBytes, std::string_view downloadedBytes,
                               const DiffOptions& options) {
    const Dataset current(SplitSectionBytes(currentBytes));
    const Dataset downloaded(SplitSectionBytes(downloadedBytes));
    return CompareDatasets(current, downloaded, options);
}

std::string ImpactQuestion(const DiffSummary& summary) {
    return "The new dataset changes the figures of your products:\n\n" + DiffSummaryText(summary) +
           "\nShow lists the products; Accept installs the new dataset; Keep the current data "
           "leaves everything as it is.";
}

std::string ImpactDetails(const DatasetDiffList& list, size_t most) {
    std::string out = DiffSummaryText(list.diff.summary) + "\n";
    for (size_t i = 0; i < list.changed.size() && i < most; ++i)
        out += ChangedProductText(list.changed[i]) + "\n";
    if (list.changed.size() > most)
        out += "... and " + std::to_string(list.changed.size() - most) + " more\n";
    for (const OneSideProducts& e : list.diff.oneSide)
        out += OneSideText(e) + "\n";
    return out;
}

}  // namespace daz
