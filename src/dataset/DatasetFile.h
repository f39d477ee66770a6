// Reading and writing the dataset file. Loading is split into steps (read, early version read,
// split) so that the online update check can run between reading the file and splitting it,
// and may replace the text it read.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/LineStore.h"
#include "core/Lines.h"
#include "dataset/Dataset.h"

namespace daz {

inline constexpr std::string_view kDatasetFileName = "DAZ.DAT";

// Shown when there is no dataset text at all; the program cannot go on without one.
std::string MissingDatasetMessage();

// The whole file as a line list (decoded from Windows-1252), or nullopt when it does not exist
// or cannot be read. An existing empty file gives an empty list.
std::optional<LineList> ReadDatasetLines(const std::filesystem::path& file,
                                         std::string* error = nullptr);

// The lines after the last "<MemoVersion>" tag line of the file's bytes, to the end (closing
// tag and anything after it included, as the early read takes them), decoded.
LineList ReadVersionBlockEarly(std::string_view bytes);

// Where each section line came from in the file, for messages: one run per stretch of a section
// between its tags, so that it costs nothing per line.
class SectionOrigins {
  public:
    // The file line (index from 0) of line `index` of section `s`; nullopt when not recorded.
    std::optional<size_t> FileIndex(Section s, size_t index) const;
    // Line `sectionIndex` of `s` (the next one) is file line `fileIndex`.
    void Add(Section s, size_t sectionIndex, size_t fileIndex);

  private:
    struct Run {
        size_t sectionIndex = 0;
        size_t fileIndex = 0;
    };
    std::array<std::vector<Run>, kSectionCount> runs_;
    std::array<size_t, kSectionCount> counts_{};
};

// Splits the file's Windows-1252 bytes into the eight sections, decoding them: "</..." ends the
// current section, an exact "<Tag>" starts one, every other line belongs to the current section.
// Lines in no section go to `leftovers`: the text before the first tag (or the first line meant
// as one, such as "<MemoGlassFull> ") as the preamble, non-blank ones after it as dropped.
// `progress` gets (lines split, all lines) every 4096 lines and after the last. Two passes over
// the bytes: the first sizes every list, the second fills them, so the lists take about the
// file's size.
std::array<LineStore, kSectionCount> SplitSectionBytes(
    std::string_view bytes, SectionOrigins* origins = nullptr,
    const std::function<void(size_t done, size_t total)>& progress = {},
    SplitLeftovers* leftovers = nullptr);
// The same for the file `file`, read `piece` bytes at a time, twice (the first pass sizes the
// lists, the second makes them), so that its whole text is never in memory. With `stamp`, what
// the file was (the digest that of the second reading). Nullopt when the file is not a regular
// file, cannot be read or is empty: the caller reads it whole then, for its message.
std::optional<std::array<LineStore, kSectionCount>> SplitSectionFile(
    const std::filesystem::path& file, size_t piece, FileStamp* stamp = nullptr,
    SectionOrigins* origins = nullptr,
    const std::function<void(size_t done, size_t total)>& progress = {},
    SplitLeftovers* leftovers = nullptr);
// The same for text already split into lines.
std::array<LineStore, kSectionCount> SplitSections(
    const LineList& whole, SectionOrigins* origins = nullptr,
    const std::function<void(size_t done, size_t total)>& progress = {},
    SplitLeftovers* leftovers = nullptr);

// Why a save would lose the dropped lines, one "DAZ.DAT:LINE: ..." line for each run of them;
// empty when nothing was dropped.
std::vector<std::string> DescribeDroppedLines(const SplitLeftovers& leftovers);

// Hooks into the load, between reading the file and splitting it.
struct LoadHooks {
    // Sees the file's bytes and its version block read early; may replace the bytes (the online
    // update puts a newer dataset here). Runs also when the file is missing (no bytes).
    std::function<void(std::string& bytes, const LineList& earlyVersion)> beforeSplit;
    std::function<void(size_t done, size_t total)> progress;
};

struct LoadResult {
    std::optional<Dataset> dataset;  // nullopt when there was no text at all
    std::string error;               // the message to show then
    std::string detail;              // why the file could not be read, for logs
    SectionOrigins origins;
};

// Reads "DAZ.DAT" in the program folder, runs the hooks, and splits the text into sections. The
// dataset remembers the file and what it was (its Source), for the save.
// An empty or missing file (with no replacement from the hooks) gives the missing-data message;
// running out of memory gives "not enough memory to load DAZ.DAT (N MB)".
LoadResult LoadDataset(const std::filesystem::path& programFolder, const LoadHooks& hooks = {});

// What a save changes: the version block gets the new build number, today's date and the
// simulation count; the window and door data get two history lines. The dataset itself is
// changed only by ApplySave, once the file is written.
struct SavePlan {
    std::string build;  // the new build, four digits
    LineList version;   // the version section after the save
    LineList history;   // the two lines appended to the window data and to the door data
};
SavePlan PlanSave(const Dataset& dataset, const DateTime& now);

// The whole file as the save writes it: each section's non-blank lines between its tags, lines
// ended by CR LF (UTF-8; encode to Windows-1252 before writing).
std::string SaveFileText(const Dataset& dataset, const SavePlan& plan);
// The same, encoded in Windows-1252: the bytes the save writes.
std::string SaveFileBytes(const Dataset& dataset, const SavePlan& plan);

void ApplySave(Dataset& dataset, const SavePlan& plan);

// Refuses (false, *error naming the file, the lines and why) when the load dropped lines a save
// would lose, and, saving over the file it was loaded from, when another program has changed that
// file since or is saving it just now (it holds the file's lock). Otherwise writes the planned
// file (Windows-1252, CR LF) atomically. On success the dataset becomes the planned one and its
// Source the file written; on failure nothing in memory or on the disk changes and *error says
// why.
bool SaveDataset(Dataset& dataset, const std::filesystem::path& programFolder, const Clock& clock,
                 std::string* error = nullptr);

// The most simulations counted: a larger count (very long section lists) stops here rather than
// overflow; it is recorded and shown as this number, which reads as "at least".
inline constexpr long long kMostSimulations = 999'999'999'999'999;

// The number of frame and spacer combinations: for each system block the product of (entries
// + 1) over its four lists, summed over the blocks, times the number of spacer bar lines; at
// most kMostSimulations.
long long SimulationCount(const Dataset& dataset);

// Build number in version line 2 read as an integer (trimmed); nullopt when it is not one.
std::optional<int> StoredBuild(const Dataset& dataset);

// The two save-history lines for a save at `now` with build text `build`.
LineList HistoryLines(const DateTime& now, std::string_view build);

}  // namespace daz
