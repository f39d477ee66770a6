// Whether a product has a rating, and why not, in the words the user reads. The one rule for
// a glass (its centre-pane U and g present, numbers and physically possible) and for what else a
// rating needs; the window, the grids, the documents, the catalogue and daz-cli all ask here, so
// a product is rated everywhere or nowhere.
#pragma once

#include <string>
#include <string_view>

#include "calc/CalcState.h"

namespace daz {

// The limits of a glass that can be rated. Ug must be above 0 and at most kMaxGlassUg; the
// calculation gives no U below kLowestRatedUg; g lies from 0 to 1.
inline constexpr double kMaxGlassUg = 10;
inline constexpr double kLowestRatedUg = 0.1;

// Why a glass with these centre-pane U and g texts (as the glass line holds them) cannot rate a
// product, e.g. "the centre-pane U value 12 is outside 0 to 10 W/m²K"; "" when it can. Cheap for
// a valid glass: nothing is allocated.
std::string GlassNotRatedReason(std::string_view ugText, std::string_view gText);

// Why a product, whatever its glass, cannot be rated: no frame data for its sections (or
// sections of no area), no air leakage value of the system, or a door panel without its U or
// psi; "" when nothing is missing.
std::string FrameNotRatedReason(const CalcState& state);
// The same without the frame data (for rows that count a vertical slider's built-in sections
// as data), and without the current door panel when `panel` is false (for rows that each rate
// a panel of their own).
std::string InputsNotRatedReason(const CalcState& state, bool panel = true);

// Why the state's product has no rating: its glass (the current glass texts), then the frame,
// then any other reason the stored rating is not available; "" when the stored rating stands.
std::string NotRatedReason(const CalcState& state);

}  // namespace daz
