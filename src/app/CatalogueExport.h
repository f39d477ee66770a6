// The catalogue as a file: one CSV line (UTF-8, with a header) or one JSON object per line for
// each rated product, rated on many threads and written in the catalogue's order. The command
// line and the window's "Export Catalogue..." both write it through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CatalogueVerdict.h"
#include "selection/Catalogue.h"

namespace daz {

enum class CatalogueFormat { Csv, JsonLines };

// ".csv" or ".jsonl" (any case); nullopt for any other name.
std::optional<CatalogueFormat> CatalogueFormatFor(const std::filesystem::path& file);

// The CSV header line; nothing for JSON lines.
std::string CatalogueHeader(CatalogueFormat format);

// One row as a line. Numbers are the shortest decimal text that reads back to the same value
// (no locale, the same on every platform); where the product has no frame data, or a glass
// that cannot be rated, its U values, rating and band read "npd" (JSON: null), where it has no
// rating its rating and band do.
//
// A writer keeps the text of what the rows share (the frame's sections, each glass and spacer
// bar, the U values of each pair, the rating to sel of each figures index of the frame, each set
// of verdict texts) and assembles each line from those pieces: one per rater, whose rows keep to
// what CatalogueRow says of their indexes.
class CatalogueRowWriter {
  public:
    // `rule`: the building-regulation rule of the verdict columns (none in force by default).
    explicit CatalogueRowWriter(CatalogueFormat format, const RuleInForce& rule = {});
    void Append(const CatalogueRow& row, std::string& out);
    // The lines of item `item` rated by `rater`, as many Appends would give them, appended to
    // `out`.
    void AppendItem(CatalogueRater& rater, uint64_t item, std::string& out);

  private:
    // Texts kept for many lines, one after another in one buffer, so that the lines read them
    // from a few places in memory; a block of padding follows the last, so that any of them can
    // be copied in whole blocks.
    class Texts {
      public:
        struct Span {
            size_t offset = 0;  // texts of a frame may pass 4 GB in a dataset of millions of glass
            size_t size = 0;
        };
        // Keeps what `make` appends to a text.
        template <typename Make>
        Span Add(Make&& make);
        const char* Data() const { return bytes_.data(); }
        void Clear() { bytes_.clear(); }

      private:
        std::string bytes_;  // the texts, then the padding
    };

    // What the lines of a figures index of the current frame take after the spacer bar, kept in
    // a slot of a cache line (two for JSON) so that a line finds it with one read: the size of
    // the rating, band and sel text (0: not made for the frame), the index of its verdict
    // texts' part, the span of the U values' text, the text. A longer text, or one whose
    // verdict texts cannot be numbered in a byte, is kept whole with its verdicts in the frame's
    // texts: its size is kLong and its span in the text's place.
    struct alignas(64) Slot {
        char bytes[64];
    };
    static constexpr unsigned char kLong = 255;
    static constexpr size_t kPairAt = 8;
    static constexpr size_t kTextAt = 24;

    // Writes the row's line at `at` in `out` and moves `at` past it. `out` is kept at least a
    // block longer than the lines, and grows by `room` bytes more when it must grow.
    // `fillFigures` is called before the row's figures are read.
    template <typename FillFigures>
    void Write(const CatalogueRow& row, std::string& out, size_t& at, size_t room,
               FillFigures&& fillFigures);
    void NewFrame(const CatalogueRow& row);
    Texts::Span PairPart(const CatalogueRow& row);
    // The kept text of `parts[index]` (a glass, a spacer, a psi), made by `fill` when first asked.
    template <typename Fill>
    Texts::Span KeptPart(std::vector<std::optional<Texts::Span>>& parts, size_t index, Fill&& fill);
    void MakeFigures(const CatalogueRow& row, Slot& slot);
    size_t VerdictIndex(const CatalogueRow& row);

    CatalogueFormat format_;
    CatalogueVerdicts verdicts_;
    bool framed_ = false;
    uint64_t frame_ = 0;
    // The frame's part and the longer figures texts of the current frame, the pairs', and the
    // glass and spacer bars' parts and the verdicts', which stay for every frame.
    Texts frameTexts_;
    Texts pairTexts_;  // the pairs' of the current frame
    Texts keptTexts_;
    Texts::Span framePart_;
    std::vector<std::optional<Texts::Span>> glassParts_;
    std::vector<std::optional<Texts::Span>> spacerParts_;
    // The U values' texts of the current frame by pair index and whether the row is determined
    // and has a U: a size of 0 until made (no such text is empty).
    std::vector<Texts::Span> pairParts_;
    std::vector<std::optional<Texts::Span>> psiParts_;  // by pair index, for every frame
    std::vector<Slot> slots_;  // by figures index, slotsPerFigures_ each, and one of padding
    size_t slotsPerFigures_ = 1;
    // The verdict columns' text of each set of verdict texts, by the set's address (the sets
    // stay where CatalogueVerdicts made them).
    std::vector<std::pair<const void*, Texts::Span>> verdictParts_;
    std::string figuresText_;  // where a slot's text is made, kept for its room
};

// Reports rows done of rows in all; false cancels.
using CatalogueProgress = std::function<bool(uint64_t done, uint64_t total)>;

struct CatalogueRun {
    uint64_t rows = 0;      // rows handed to the writer
    bool finished = false;  // false: stopped by the writer or the progress
};

// Rates the plan on `jobs` threads and hands the text to `write` in order, the header first;
// `write` returning false stops the run.
CatalogueRun RunCatalogue(const CataloguePlan& plan, CatalogueFormat format, int jobs,
                          const std::function<bool(std::string_view text)>& write,
                          const CatalogueProgress& progress = {});

struct CatalogueFileResult {
    bool written = false;
    bool cancelled = false;
    uint64_t rows = 0;
    std::string error;  // why it was not written (not for a cancel)
};

// Writes the catalogue to `file` through a temporary file that replaces it only once complete:
// a failure or a cancel leaves no part of it behind.
CatalogueFileResult WriteCatalogueFile(const std::filesystem::path& file, const CataloguePlan& plan,
                                       CatalogueFormat format, int jobs,
                                       const CatalogueProgress& progress = {});

}  // namespace daz
