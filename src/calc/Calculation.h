// The calculation of the current product, as the main window runs it: one object owning the
// frame records, the geometry record and the calculation state, with the recalculation
// (frame areas, totals, rating) and the rating that reads its inputs back from the result texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/CalcState.h"
#include "calc/Doorset.h"
#include "calc/LabelInputs.h"
#include "calc/PaneGeometry.h"

namespace daz {

class Calculation {
  public:
    Calculation();

    CalcState& State() { return state_; }
    const CalcState& State() const { return state_; }

    // A product type change: reference size, type flags, solar term, panel choice visibility.
    void SetProductType(ProductType type);

    // The psi in force, stored in all ten frame records.
    void SetEdgePsi(double psiWPerMK);

    // Default names and values of the first four records at start-up.
    void ResetDefaultRecords();

    // Names "Outer Frame", "Vent Frame", "Mullion", "Mullion+Vent" and "" for records 0-4.
    void SetWindowRecordNames();

    // The frame records of the casement family from the four combination lines ("KEY,Uf,width m";
    // empty where none was found); records 4-9 are emptied.
    void FillWindowRecords(const std::array<std::string, 4>& combinationLines);

    // Recalculate (the window's recalculation): casement panes unless the sections come from the
    // door data, totals, then the rating.
    void Recalculate();

    // The rating from the result texts; not available (999, false) when a text it needs is
    // empty, the glass cannot be rated (NotRated.h) or the performance is not determined: the
    // last product's rating must not stay on show as if it were this one's.
    bool Rate();

    // The doorset path after a frame-combination change: fetch is the caller's (it knows the
    // codes); this computes the doorset, its label inputs and then recalculates.
    DoorsetResult RunDoorset(DoorSectionGrid& grid);

    // The label the doorset tab draws from its result boxes, in place of the last rating's.
    void ShowLabel(LabelInputs label) { label_ = std::move(label); }

    // The section captions of the current product (list texts), for the label headers.
    std::array<std::string, 3> captions;

    // Results of the last runs.
    const std::vector<MemberQuad>& PaneQuads() const { return paneQuads_; }
    const std::optional<LabelInputs>& Label() const { return label_; }
    const std::optional<LabelInputs>& DoorsetLabel() const { return doorsetLabel_; }
    double WindowG() const { return windowG_; }
    double GasketFractionValue() const { return gasketFraction_; }

  private:
    CalcState state_;
    std::vector<MemberQuad> paneQuads_;
    std::optional<LabelInputs> label_;
    std::optional<LabelInputs> doorsetLabel_;
    double windowG_ = 0;
    double gasketFraction_ = 0;
};

}  // namespace daz
