// The dataset in memory: eight sections kept as line lists (the developer editors change them
// as free text), and parsed views over them built on first use and dropped whenever their
// section changes.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "core/FileStamp.h"
#include "core/LineStore.h"
#include "dataset/Records.h"
#include "dataset/Section.h"

namespace daz {

// Non-blank lines of the file that belong to no section, so they are not in the dataset: a run
// of consecutive lines, or one line meant as a section tag (which keeps its text for messages).
struct DroppedRun {
    size_t firstLine = 0;  // from 1
    size_t lastLine = 0;
    std::optional<std::string> nearMissTag;
};

// What the split of the file could not place: the text before the first tag, which a save writes
// back in front of the first section, and the lines after it that belong to no section, which a
// save would lose (so it refuses). Blank lines in no section are not kept: nothing needs them.
struct SplitLeftovers {
    LineStore preamble;
    std::vector<DroppedRun> dropped;
    size_t droppedLines = 0;  // the lines of all the runs
};

// The file a dataset was loaded from (or last saved to) and what that file was then.
struct DatasetSource {
    std::filesystem::path file;
    FileStamp stamp;
};

class Dataset {
  public:
    Dataset();
    explicit Dataset(std::array<LineStore, kSectionCount> sections);

    // A copy has its own lines, leftovers, source and revisions, and builds its views again on
    // first use: a view may point into its dataset's line text, and one that takes appended
    // lines is changed in place, so a view shared by two copies would see the other's edits.
    Dataset(const Dataset& other);
    Dataset& operator=(const Dataset& other);
    // A move keeps the built views, except those of a section whose text did not move with it
    // (a short text kept inside the string itself), which are built again.
    Dataset(Dataset&& other) noexcept;
    Dataset& operator=(Dataset&& other) noexcept;
    ~Dataset() = default;

    const LineStore& Lines(Section s) const { return sections_[Slot(s)]; }
    void SetLines(Section s, LineStore lines);
    void AppendLine(Section s, std::string line);
    // Replaces line `index`; false (and no change) when the section has no such line.
    bool ReplaceLine(Section s, size_t index, std::string line);

    const SplitLeftovers& Leftovers() const { return leftovers_; }
    void SetLeftovers(SplitLeftovers leftovers) { leftovers_ = std::move(leftovers); }

    // Where the dataset came from, so that a save can confirm that no other program has changed
    // the file since; none for a dataset that was not loaded from a file.
    const std::optional<DatasetSource>& Source() const { return source_; }
    void SetSource(DatasetSource source) { source_ = std::move(source); }

    // Changes with every change of the section. Numbers are unique in the process, also across
    // dataset objects, so a screen showing a section can tell a reloaded dataset from the one it
    // showed by the number alone.
    uint64_t Revision(Section s) const { return revisions_[Slot(s)]; }

    // A parsed view: any type with `static constexpr Section kSection` and a constructor from
    // the section's lines (a LineStore). Built on first use, kept until the section changes. A
    // view with `bool Append(std::string_view line)` takes an appended line in place, and is
    // dropped only when that returns false: a write-back appends lines to a section of tens of
    // thousands. Such a view keeps no pointer into the section's text, which an append may move.
    // A view that is already built is only looked up, so threads may share a dataset whose
    // views were built before they started.
    template <typename View>
    const View& Get() const {
        auto& views = views_[Slot(View::kSection)];
        if (const auto it = views.find(std::type_index(typeid(View)));
            it != views.end() && it->second.view) {
            return *static_cast<const View*>(it->second.view.get());
        }
        CachedView& slot = views[std::type_index(typeid(View))];
        if (!slot.view) {
            slot.view = std::make_shared<View>(Lines(View::kSection));
            if constexpr (requires(View & v, std::string_view line) {
                              { v.Append(line) } -> std::same_as<bool>;
                          }) {
                slot.append = [](void* view, std::string_view line) {
                    return static_cast<View*>(view)->Append(line);
                };
            }
        }
        return *static_cast<const View*>(slot.view.get());
    }

  private:
    static size_t Slot(Section s) { return static_cast<size_t>(Index(s)); }
    void Changed(Section s);
    // Takes other's members, and its views where their section's text moved with them.
    void TakeFrom(Dataset& other) noexcept;

    std::array<LineStore, kSectionCount> sections_;
    std::array<uint64_t, kSectionCount> revisions_{};
    SplitLeftovers leftovers_;
    std::optional<DatasetSource> source_;
    struct CachedView {
        std::shared_ptr<void> view;
        bool (*append)(void* view, std::string_view line) = nullptr;
    };
    mutable std::array<std::unordered_map<std::type_index, CachedView>, kSectionCount> views_;
};

// The standard views, one per record kind.
struct GlassTable {
    static constexpr Section kSection = Section::GlassFull;
    explicit GlassTable(const LineStore& lines);
    std::vector<GlassRecord> rows;
};

struct SpacerTable {
    static constexpr Section kSection = Section::Spacer;
    explicit SpacerTable(const LineStore& lines);
    std::vector<SpacerRecord> rows;
};

struct SystemTable {
    static constexpr Section kSection = Section::System;
    explicit SystemTable(const LineStore& lines);
    std::vector<SystemBlock> blocks;
    size_t blockCount = 0;  // repeats included
};

// The frame data views have rows for the non-blank lines only (each row knows its line): a blank
// line is no record, and a file may hold millions of them.
struct WindowDataTable {
    static constexpr Section kSection = Section::WindowData;
    explicit WindowDataTable(const LineStore& lines);
    std::vector<WindowDataRecord> rows;
};

struct DoorDataTable {
    static constexpr Section kSection = Section::DoorData;
    explicit DoorDataTable(const LineStore& lines);
    std::vector<DoorDataRecord> rows;
};

struct PanelTable {
    static constexpr Section kSection = Section::Panel;
    explicit PanelTable(const LineStore& lines);
    std::vector<PanelRecord> rows;
};

// One row per line, but a line equal to the line before it gives no row of its own: the look-ups
// take the last matching row, which equal rows cannot change, and blank lines come in millions.
struct SelTable {
    static constexpr Section kSection = Section::Sel;
    explicit SelTable(const LineStore& lines);
    std::vector<SelRecord> rows;
};

}  // namespace daz
