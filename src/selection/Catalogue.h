// Rating a whole catalogue: every offered type, system, frame-section combination, glass line and
// spacer bar (or the part a filter leaves), one row each. The frame state is built once per
// combination by the product model's own handlers; each row is then rated against it with the
// arithmetic the recalculation does for the current glass, so a row holds what rating that one
// product in the window gives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/CalcState.h"
#include "calc/Compliance.h"
#include "calc/GlassEdgePsi.h"
#include "dataset/Dataset.h"

namespace daz {

class ProductModel;

// Which part of the catalogue to rate and the options every product takes.
struct CatalogueFilter {
    std::optional<std::string> type;      // type name, with or without its "*"
    std::optional<std::string> system;    // system name (field 0), with or without its marker
    std::optional<std::string> supplier;  // glass supplier, field 1 of the glass line
    std::optional<std::string> spacer;    // spacer bar name; nullopt for every spacer bar
    std::optional<UMethod> method;        // the U value shown; Doc L when none is given
    bool lowProfileGaskets = false;
    bool showAll = false;      // marked systems and sections are offered too
    bool showLegacy = false;   // legacy ones too
    std::string userSections;  // the user sections text, which unlocks marked entries
};

// One rated product. The texts point into the plan and the rater that made the row; they stay
// valid until the rater's next item.
struct CatalogueRow {
    std::string_view type;                     // the type list text
    std::string_view system;                   // the system name (field 0 of its header line)
    std::array<std::string_view, 4> sections;  // outer, vent, transom, bead
    std::string_view glassLine;
    std::string_view spacer;  // spacer bar name
    // Which frame, glass line and spacer bar of the rater's plan the row has: rows that share
    // one share its texts.
    uint64_t frameSerial = 0;  // new with every frame the rater builds
    uint32_t glassIndex = 0;
    uint32_t spacerIndex = 0;
    // Rows of one frame with the same figures index have the same figures, psi to sel: the
    // figures of a row are worked out once per frame and index, and so can their texts be.
    uint32_t figuresIndex = 0;
    // Rows of one frame with the same pair index have the same psi and U values.
    uint32_t pairIndex = 0;
    bool determined = false;  // frame data found; otherwise "npd"
    bool hasU = false;        // determined, with a glass that can be rated (NotRated.h)
    bool rated = false;       // a rating is available
    UMethod method = UMethod::DocL;
    ProductKind kind = ProductKind::Window;  // what the building regulations judge it as
    double psi = 0;
    double uBr443 = 0;
    double uEn14351 = 0;
    double uDocL = 0;
    double uShown = 0;  // the U value of the method
    double rating = kNotAvailable;
    std::string_view band;  // "" when not rated
    std::string_view sel;   // scheme label number, "" when none
};

// One frame of a plan (a type, system and frame-section combination), whose rows are the items
// [firstItem, endItem). The texts are the plan's.
struct CatalogueFrame {
    std::string_view type;        // the type list text
    std::string_view systemLine;  // the system's header line; its name is field 0
    std::array<std::string_view, 4> sections;
    uint64_t firstItem = 0;
    uint64_t endItem = 0;
};

// What to rate, worked out once from the dataset and the filter: the offered combinations, the
// glass lines and spacer bars. Rows are cut into items of a few thousand, numbered in the
// catalogue's order (type, system, outer, vent, transom, bead, glass, spacer), so any number of
// raters can share the work and the output still comes out in that order.
class CataloguePlan {
  public:
    // Builds every parsed view the raters read, so that they only read the dataset afterwards:
    // the dataset must not change while the plan is in use.
    CataloguePlan(const Dataset& dataset, CatalogueFilter filter);

    const Dataset& dataset() const { return dataset_; }
    const CatalogueFilter& filter() const { return filter_; }
    uint64_t RowCount() const { return rowCount_; }
    uint64_t ItemCount() const { return itemCount_; }
    uint64_t RowsOfItem(uint64_t item) const;
    // How many figures indexes the rows have (CatalogueRow::figuresIndex is below it).
    uint32_t FiguresCount() const { return figuresCount_; }

    // The frames in the catalogue's order, and the glass lines and spacer bars every frame is
    // rated with (CatalogueRow::glassIndex and spacerIndex count in these).
    uint64_t FrameCount() const { return frameCount_; }
    CatalogueFrame Frame(uint64_t frame) const;
    size_t GlassCount() const { return glass_.size(); }
    const std::string& GlassLine(size_t index) const { return glass_[index].line; }
    size_t SpacerCount() const { return spacers_.size(); }
    const std::string& SpacerName(size_t index) const { return spacers_[index].name; }

    // Why nothing matched, when the filter leaves no rows ("" otherwise).
    const std::string& EmptyReason() const { return emptyReason_; }

    // The building-regulation rule the rows are judged by (none in force, or refused: every
    // row "not-judged"); the caller keeps the rule packs alive while the plan is in use.
    void SetRule(const RuleInForce& rule) { rule_ = rule; }
    const RuleInForce& Rule() const { return rule_; }

  private:
    friend class CatalogueRater;
    struct SystemEntry {
        int type = 0;
        int system = 0;
        std::array<int, 4> sizes{};  // entries of each section list, at least 1
        uint64_t combos = 0;
        uint64_t firstItem = 0;
        uint64_t firstFrame = 0;
        std::string typeText;
        std::string systemLine;
        std::array<std::vector<std::string>, 4> sectionTexts;  // each list's entries
    };
    struct Glass {
        std::string line;
        double ugShown = 0;     // as the current-glass box reads: trimmed, 0 when empty
        double ugDoor = 0;      // as the doorset reads it: 0 when it is no number
        double g = -1;          // -1: no rating
        bool rateable = false;  // GlassNotRatedReason finds nothing wrong
        GlassEdgeInput edge;
    };
    struct Spacer {
        std::string name;
        SpacerPsi psi;
        int index = 0;  // in the spacer list
    };

    const Dataset& dataset_;
    CatalogueFilter filter_;
    RuleInForce rule_;
    std::vector<SystemEntry> systems_;
    std::vector<Glass> glass_;
    std::vector<Spacer> spacers_;
    std::vector<double> psi_;  // edge psi of each glass with each spacer bar, glass by glass
    // The distinct Ug and psi pairs of the rows (their U values are worked out once per
    // frame), and the pair of each glass with each spacer bar, in the order of psi_.
    std::vector<std::pair<double, double>> pairs_;
    std::vector<uint32_t> pairOf_;
    // The figures index of each glass with each spacer bar, in the order of psi_: one per
    // distinct pair and what the rating reads of the glass (g, a door's Ug given, rateable).
    std::vector<uint32_t> figuresOf_;
    uint32_t figuresCount_ = 0;
    size_t glassPerItem_ = 1;
    uint64_t itemsPerCombo_ = 0;
    uint64_t rowCount_ = 0;
    uint64_t itemCount_ = 0;
    uint64_t frameCount_ = 0;
    std::string emptyReason_;
};

// Rates the items of a plan, one at a time, with its own product model and calculation over the
// plan's dataset; one per thread.
class CatalogueRater {
  public:
    explicit CatalogueRater(const CataloguePlan& plan);
    ~CatalogueRater();
    CatalogueRater(const CatalogueRater&) = delete;
    CatalogueRater& operator=(const CatalogueRater&) = delete;

    // Calls `row` for each row of item `item`, in order.
    void RateItem(uint64_t item, const std::function<void(const CatalogueRow&)>& row);
    // The same rows with their texts and indexes only, for a caller that keeps what it makes of
    // the figures (psi to sel) by frame and figures index: it calls FillFigures for a row whose
    // figures it does not have, while the row is being handed to it.
    void RateItemIndexes(uint64_t item, const std::function<void(CatalogueRow&)>& row);
    void FillFigures(CatalogueRow& row);

    // The frame of the last item rated, as the product model and calculation left it: what the
    // sections found and the frame records the totals read.
    const CalcState& FrameState() const;
    const ProductModel& FrameModel() const;

  private:
    struct Frame;
    void BuildFrame(const CataloguePlan::SystemEntry& entry, uint64_t combo);
    template <bool kFigures, typename Out>
    void RateRows(uint64_t item, Out&& out);
    void Fill(CatalogueRow& row, const CataloguePlan::Glass& glass, double psi);

    const CataloguePlan& plan_;
    std::unique_ptr<Frame> frame_;
};

}  // namespace daz
