#include "dataset/Dataset.h"

#include <atomic>

namespace daz {

namespace {
uint64_t NextRevision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Dataset::Dataset() : Dataset(std::array<LineList, kSectionCount>{}) {}

Dataset::Dataset(std::array<LineList, kSectionCount> sections) : sections_(std::move(sections)) {
    for (auto& r : revisions_)
        r = NextRevision();
}

void Dataset::Changed(Section s) {
    revisions_[Slot(s)] = NextRevision();
    views_[Slot(s)].clear();
}

void Dataset::SetLines(Section s, LineList lines) {
    sections_[Slot(s)] = std::move(lines);
    Changed(s);
}

void Dataset::AppendLine(Section s, std::string line) {
    sections_[Slot(s)].push_back(std::move(line));
    revisions_[Slot(s)] = NextRevision();
    auto& views = views_[Slot(s)];
    for (auto it = views.begin(); it != views.end();) {
        if (it->second.append &&
            it->second.append(it->second.view.get(), sections_[Slot(s)].back()))
            ++it;
        else
            it = views.erase(it);
    }
}

bool Dataset::ReplaceLine(Section s, size_t index, std::string line) {
    auto& lines = sections_[Slot(s)];
    if (index >= lines.size())
        return false;
    lines[index] = std::move(line);
    Changed(s);
    return true;
}

namespace {
template <typename Row, typename Parse>
std::vector<Row> ParseAll(const LineList& lines, Parse parse) {
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const auto& l : lines)
        rows.push_back(parse(l));
    return rows;
}
}  // namespace

GlassTable::GlassTable(const LineList& lines)
    : rows(ParseAll<GlassRecord>(lines, [](const std::string& l) { return ParseGlassRecord(l); })) {
}

SpacerTable::SpacerTable(const LineList& lines)
    : rows(ParseAll<SpacerRecord>(lines,
                                  [](const std::string& l) { return ParseSpacerRecord(l); })) {}

PanelTable::PanelTable(const LineList& lines)
    : rows(ParseAll<PanelRecord>(lines, [](const std::string& l) { return ParsePanelRecord(l); })) {
}

SelTable::SelTable(const LineList& lines)
    : rows(ParseAll<SelRecord>(lines, [](const std::string& l) { return ParseSelRecord(l); })) {}

WindowDataTable::WindowDataTable(const LineList& lines) {
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        rows.push_back(ParseWindowDataRecord(lines[i], static_cast<int>(i)));
    }
}

DoorDataTable::DoorDataTable(const LineList& lines) {
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        rows.push_back(ParseDoorDataRecord(lines[i], static_cast<int>(i)));
    }
}

}  // namespace daz
