// What a new dataset changes: every offered product rated on two datasets as the catalogue rates
// it, and the products whose figures as shown (rating, band, U, scheme label number, building
// regulation verdict) differ listed with the inputs behind the change. The command line's
// `diff`, its update and the window's update all compare through here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/RulePack.h"
#include "dataset/Dataset.h"
#include "selection/Catalogue.h"

namespace daz {

// The inputs of a product that differ between the two datasets (bits of ChangedProduct::inputs).
enum DiffInput : unsigned {
    kDiffFrameRecords = 1,  // a frame record the totals read: Uf, psi or sight width
    kDiffSectionLines = 2,  // the frame data lines the sections found
    kDiffSystemLine = 4,    // the system's header line (its air leakage)
    kDiffGlassLine = 8,
    kDiffSpacerPsi = 16,  // the glazing-edge psi of the glass with the spacer bar
    kDiffSelLine = 32,    // the scheme label number of the band
};
// "frame records", "section lines", ... joined by "; ", in the order above.
std::string DiffInputText(unsigned inputs);

// One product's figures as shown; empty texts where it has none.
struct DiffFigures {
    bool rated = false;
    std::string rating;  // RatingText
    std::string band;
    std::string u;  // the U value shown, UValueText
    std::string sel;
    std::string verdict;  // VerdictKey of the regulation verdict
};

// Better (a better band, or a rating where there was none), worse, or the same band.
enum class BandMove { Same, Better, Worse };
std::string_view BandMoveWord(BandMove move);  // "same", "better", "worse"

struct ChangedProduct {
    std::string type;
    std::string system;
    std::array<std::string, 4> sections;
    std::string glass;  // the glass line's description and supplier
    std::string supplier;
    std::string spacer;
    DiffFigures before;
    DiffFigures after;
    BandMove band = BandMove::Same;
    unsigned inputs = 0;  // DiffInput bits
};

// Products offered on one side only, as one entry for what is missing on the other: a whole
// system, one frame-section combination of a system both have, a glass line or a spacer bar.
struct OneSideProducts {
    enum class Side { Removed, Added };
    enum class What { System, Sections, Glass, Spacer };
    Side side = Side::Removed;
    What what = What::System;
    std::string type;
    std::string system;
    std::array<std::string, 4> sections;  // What::Sections
    std::string glass;                    // What::Glass: description
    std::string supplier;
    std::string spacer;     // What::Spacer
    uint64_t products = 0;  // how many products it stands for
};
std::string_view OneSideWord(OneSideProducts::Side side);  // "removed", "added"
std::string_view OneSideWhatWord(OneSideProducts::What what);

struct DiffSummary {
    uint64_t compared = 0;  // products offered on both sides
    uint64_t changed = 0;   // of them, with a figure shown that differs
    uint64_t bandChanged = 0;
    uint64_t better = 0;
    uint64_t worse = 0;
    uint64_t lostSel = 0;   // had a scheme label number, have none
    uint64_t lostPass = 0;  // passed the building regulations, do not
    uint64_t removed = 0;   // products offered before only
    uint64_t added = 0;     // after only
    bool finished = true;   // false when stopped by the caller
};

struct DiffOptions {
    CatalogueFilter filter;  // the same part of both catalogues
    std::vector<std::string>
        systems;  // only these system names (with or without marker); all when empty
    int jobs = 1;
    RuleInForce rule;  // the regulations both sides are judged by
    // Frames compared of frames in all; false stops.
    std::function<bool(uint64_t done, uint64_t total)> progress;
};

struct DatasetDiff {
    DiffSummary summary;
    std::vector<OneSideProducts> oneSide;
};

// Compares `before` and `after`, handing each changed product to `changed` in the catalogue's
// order of `after` (false stops). Products are matched by type, system and section names, glass
// description and supplier, and spacer bar name. Both datasets must stay unchanged meanwhile.
DatasetDiff CompareDatasets(const Dataset& before, const Dataset& after, const DiffOptions& options,
                            const std::function<bool(const ChangedProduct&)>& changed);

// The same, with the changed products kept.
struct DatasetDiffList {
    DatasetDiff diff;
    std::vector<ChangedProduct> changed;
};
DatasetDiffList CompareDatasets(const Dataset& before, const Dataset& after,
                                const DiffOptions& options);

}  // namespace daz
