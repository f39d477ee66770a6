#include "dataset/Dataset.h"

#include <atomic>

#include "core/Text.h"

namespace daz {

namespace {
uint64_t NextRevision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Dataset::Dataset() : Dataset(std::array<LineStore, kSectionCount>{}) {}

Dataset::Dataset(std::array<LineStore, kSectionCount> sections) : sections_(std::move(sections)) {
    for (auto& r : revisions_)
        r = NextRevision();
}

Dataset::Dataset(const Dataset& other)
    : sections_(other.sections_),
      revisions_(other.revisions_),
      leftovers_(other.leftovers_),
      source_(other.source_) {}

Dataset& Dataset::operator=(const Dataset& other) {
    if (this != &other) {
        Dataset copy(other);
        TakeFrom(copy);
    }
    return *this;
}

Dataset::Dataset(Dataset&& other) noexcept {
    TakeFrom(other);
}

Dataset& Dataset::operator=(Dataset&& other) noexcept {
    if (this != &other)
        TakeFrom(other);
    return *this;
}

void Dataset::TakeFrom(Dataset& other) noexcept {
    std::array<const char*, kSectionCount> texts{};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = other.sections_[i].Text().data();
    sections_ = std::move(other.sections_);
    revisions_ = other.revisions_;
    leftovers_ = std::move(other.leftovers_);
    source_ = std::move(other.source_);
    views_ = std::move(other.views_);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (sections_[i].Text().data() != texts[i])
            views_[i].clear();
        other.views_[i].clear();
    }
}

void Dataset::Changed(Section s) {
    revisions_[Slot(s)] = NextRevision();
    views_[Slot(s)].clear();
}

void Dataset::SetLines(Section s, LineStore lines) {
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
    lines.Set(index, line);
    Changed(s);
    return true;
}

namespace {
template <typename Row, typename Parse>
std::vector<Row> ParseAll(const LineStore& lines, Parse parse) {
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const auto& l : lines)
        rows.push_back(parse(l));
    return rows;
}
}  // namespace

GlassTable::GlassTable(const LineStore& lines)
    : rows(ParseAll<GlassRecord>(lines, [](std::string_view l) { return ParseGlassRecord(l); })) {}

SpacerTable::SpacerTable(const LineStore& lines)
    : rows(ParseAll<SpacerRecord>(lines, [](std::string_view l) { return ParseSpacerRecord(l); })) {
}

PanelTable::PanelTable(const LineStore& lines)
    : rows(ParseAll<PanelRecord>(lines, [](std::string_view l) { return ParsePanelRecord(l); })) {}

SelTable::SelTable(const LineStore& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i] != lines[i - 1])
            rows.push_back(ParseSelRecord(lines[i]));
    }
}

SystemTable::SystemTable(const LineStore& lines) : blocks(ParseSystemBlocks(lines)) {
    for (const auto& b : blocks)
        blockCount += b.repeats;
}

WindowDataTable::WindowDataTable(const LineStore& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!TrimView(lines[i]).empty())
            rows.push_back(ParseWindowDataRecord(lines[i], static_cast<int>(i)));
    }
}

DoorDataTable::DoorDataTable(const LineStore& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!TrimView(lines[i]).empty())
            rows.push_back(ParseDoorDataRecord(lines[i], static_cast<int>(i)));
    }
}

}  // namespace daz
