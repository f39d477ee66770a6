#include "selection/Catalogue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <tuple>

#include "calc/Calculation.h"
#include "calc/GlassRow.h"
#include "calc/NotRated.h"
#include "calc/Rating.h"
#include "calc/SchemeLabel.h"
#include "calc/Totals.h"
#include "calc/UValue.h"
#include "calc/WindowDataIndex.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "selection/ProductModel.h"

namespace daz {

namespace {

// Rows per item: enough that handing out an item costs nothing beside rating it, few enough
// that the items in flight hold little text.
constexpr uint64_t kRowsPerItem = 8192;

// The current-glass Ug the probe build rates with: any Ug a doorset counts as given.
constexpr const char* kProbeUg = "1";

// The product model as a fresh start leaves it for the options: the spacer list, the first door
// panel, a full panel infill and the gasket width.
void StartModel(ProductModel& model, Calculation& calc, const CatalogueFilter& filter) {
    model.visibility.showAllData = filter.showAll;
    model.visibility.showLegacy = filter.showLegacy;
    model.visibility.userSections = filter.userSections;
    calc.State().gasketWidthText = filter.lowProfileGaskets ? "0" : "5";
    model.LoadSpacers();
    model.SelectPanel(0);
    model.SetInfill(Infill::FullPanel);
    model.LoadTypes("");
}

bool SystemMatches(std::string_view header, const std::string& wanted) {
    const std::string name = FieldAt(header, 0);
    return name == wanted || StripMarker(name) == wanted;
}

}  // namespace

CataloguePlan::CataloguePlan(const Dataset& dataset, CatalogueFilter filter)
    : dataset_(dataset), filter_(std::move(filter)) {
    // Every view the raters use, built now: afterwards they only read.
    dataset.Get<SystemTable>();
    dataset.Get<WindowDataIndex>().SortNow();
    dataset.Get<WindowDataInnerIndex>();
    dataset.Get<SelTable>();

    Calculation calc;
    ProductModel model(dataset, calc);
    StartModel(model, calc, filter_);

    for (size_t t = 0; t < model.types.items.size(); ++t) {
        if (filter_.type && StripMarker(model.types.items[t]) != StripMarker(*filter_.type))
            continue;
        model.types.SelectIndex(static_cast<int>(t));
        model.TypeChange();
        for (size_t s = 0; s < model.systems.items.size(); ++s) {
            if (filter_.system && !SystemMatches(model.systems.items[s], *filter_.system))
                continue;
            model.systems.SelectIndex(static_cast<int>(s));
            model.SystemChange();
            SystemEntry entry;
            entry.type = static_cast<int>(t);
            entry.system = static_cast<int>(s);
            entry.combos = 1;
            entry.typeText = model.types.items[t];
            entry.systemLine = model.systems.items[s];
            for (size_t k = 0; k < 4; ++k) {
                entry.sectionTexts[k] = model.sections[k].items;
                entry.sizes[k] = std::max<int>(1, static_cast<int>(model.sections[k].items.size()));
                entry.combos *= static_cast<uint64_t>(entry.sizes[k]);
            }
            systems_.push_back(entry);
        }
    }

    for (const std::string& line : dataset.Lines(Section::GlassFull).NonBlankList()) {
        if (filter_.supplier && FieldAt(line, 1) != *filter_.supplier)
            continue;
        Glass g;
        g.line = line;
        const std::string_view ugText = TrimView(FieldViewAt(line, 2));
        g.ugShown = ugText.empty() ? 0 : ReadNumber(ugText, -1);
        g.ugDoor = ReadNumber(FieldAt(line, 2), 0);
        const std::string gText = FieldAt(line, 3);
        g.g = TrimView(gText).empty() ? -1 : ReadNumber(gText, -1);
        g.edge = ReadGlassEdgeInput(FieldAt(line, 0), FieldAt(line, 1));
        g.rateable = GlassNotRatedReason(StrictFieldAt(line, 2), StrictFieldAt(line, 3)).empty();
        glass_.push_back(std::move(g));
    }

    for (size_t i = 0; i < model.spacers.items.size(); ++i) {
        const std::string& line = model.spacers.items[i];
        const std::string name = FieldAt(line, 0);
        if (filter_.spacer && name != *filter_.spacer)
            continue;
        spacers_.push_back(Spacer{name, ReadSpacerPsi(line), static_cast<int>(i)});
    }

    if (systems_.empty())
        emptyReason_ = "no offered type and system matches the filter";
    else if (glass_.empty())
        emptyReason_ = "no glass line matches the filter";
    else if (spacers_.empty())
        emptyReason_ = "no spacer bar matches the filter";
    if (!emptyReason_.empty()) {
        systems_.clear();
        return;
    }

    psi_.reserve(glass_.size() * spacers_.size());
    pairOf_.reserve(glass_.size() * spacers_.size());
    figuresOf_.reserve(glass_.size() * spacers_.size());
    std::map<std::pair<uint64_t, uint64_t>, uint32_t> pairIndex;
    std::map<std::tuple<uint32_t, uint64_t, bool, bool>, uint32_t> figuresIndex;
    for (const Glass& g : glass_) {
        for (const Spacer& spacer : spacers_) {
            const double psi = GlassEdgePsi(g.edge, spacer.psi);
            psi_.push_back(psi);
            const auto key =
                std::pair(std::bit_cast<uint64_t>(g.ugShown), std::bit_cast<uint64_t>(psi));
            const auto [it, added] = pairIndex.emplace(key, static_cast<uint32_t>(pairs_.size()));
            if (added)
                pairs_.emplace_back(g.ugShown, psi);
            pairOf_.push_back(it->second);
            const auto figures = figuresIndex.emplace(
                std::tuple(it->second, std::bit_cast<uint64_t>(g.g), g.ugDoor != 0, g.rateable),
                figuresCount_);
            figuresCount_ += figures.second ? 1 : 0;
            figuresOf_.push_back(figures.first->second);
        }
    }

    glassPerItem_ = std::max<size_t>(1, kRowsPerItem / spacers_.size());
    itemsPerCombo_ = (glass_.size() + glassPerItem_ - 1) / glassPerItem_;
    for (SystemEntry& entry : systems_) {
        entry.firstItem = itemCount_;
        entry.firstFrame = frameCount_;
        frameCount_ += entry.combos;
        itemCount_ += entry.combos * itemsPerCombo_;
        rowCount_ += entry.combos * glass_.size() * spacers_.size();
    }
}

uint64_t CataloguePlan::RowsOfItem(uint64_t item) const {
    if (item >= itemCount_)
        return 0;
    const uint64_t chunk = item % itemsPerCombo_;
    const size_t first = static_cast<size_t>(chunk) * glassPerItem_;
    return (std::min(glass_.size(), first + glassPerItem_) - first) * spacers_.size();
}

CatalogueFrame CataloguePlan::Frame(uint64_t frame) const {
    CatalogueFrame out;
    if (frame >= frameCount_)
        return out;
    const auto it =
        std::upper_bound(systems_.begin(), systems_.end(), frame,
                         [](uint64_t f, const SystemEntry& e) { return f < e.firstFrame; });
    const SystemEntry& entry = *(it - 1);
    const uint64_t combo = frame - entry.firstFrame;
    out.type = entry.typeText;
    out.systemLine = entry.systemLine;
    uint64_t rest = combo;
    for (size_t k = 4; k-- > 0;) {
        const auto size = static_cast<uint64_t>(entry.sizes[k]);
        const auto index = static_cast<size_t>(rest % size);
        rest /= size;
        if (index < entry.sectionTexts[k].size())
            out.sections[k] = entry.sectionTexts[k][index];
    }
    out.firstItem = entry.firstItem + combo * itemsPerCombo_;
    out.endItem = out.firstItem + itemsPerCombo_;
    return out;
}

// The frame state of the combination being rated and what every row reads of it.
struct CatalogueRater::Frame {
    explicit Frame(const Dataset& dataset) : model(dataset, calc) {}

    Calculation calc;
    ProductModel model;
    int type = -1;
    int system = -1;
    const CataloguePlan::SystemEntry* entry = nullptr;
    uint64_t combo = 0;
    uint64_t serial = 0;  // frames built so far

    std::string typeText;
    std::string systemName;
    std::string schemeSystem;
    std::array<std::string, 4> sections;
    bool doorStyle = false;
    bool determined = false;    // the frame's data were found (a doorset also needs a Ug)
    bool uAvailable = false;    // the totals give a U for a Ug of 0.1 and more
    bool rateInputs = false;    // the texts the rating reads are all there
    double frameFraction = -1;  // as the rating reads it back
    double airLeakage = -1;
    double gasketMm = -1;
    double gasketFraction = 0;
    int solarGain = 1;
    FrameAtSize docL;
    std::deque<std::pair<std::string_view, std::string>> selByBand;  // rows point into it

    // The U values of each distinct Ug and psi pair of the plan against the frame, with the
    // BR443 U as the rating reads it back from its 15-digit text (that round trip is most of the
    // cost of a row otherwise), worked out the first time a row of the frame needs them.
    struct UValues {
        uint64_t generation = 0;  // the frame they were worked out for
        double uBr443 = 0;
        double uEn14351 = 0;
        double uDocL = 0;
        double readBack = -1;  // -1: the totals give no U
    };
    std::vector<UValues> uValues;
    uint64_t generation = 1;

    const UValues& UValuesOf(const CalcState& s, uint32_t pair, double ug, double psi) {
        UValues& u = uValues[pair];
        if (u.generation == generation)
            return u;
        u.generation = generation;
        u.uBr443 = UValueBR443(s, ug, psi);
        u.uEn14351 = UValueEN14351(s, ug, psi);
        u.uDocL = UValueAtSize(s, docL, ug, psi);
        u.readBack = ug >= 0.1 && uAvailable ? ReadBackGeneral(u.uBr443) : -1;
        return u;
    }

    // The band and sel of rated rows, one entry per band of the frame.
    struct BandSel {
        std::string_view band;
        std::string_view sel;
    };
    std::deque<BandSel> bandSels;  // figures point into it
    const BandSel* lastBandSel = nullptr;

    const BandSel* BandSelOf(std::string_view band) {
        if (lastBandSel && lastBandSel->band.data() == band.data() &&
            lastBandSel->band.size() == band.size())
            return lastBandSel;
        lastBandSel = nullptr;
        for (const BandSel& b : bandSels) {
            if (b.band.data() == band.data() && b.band.size() == band.size())
                lastBandSel = &b;
        }
        if (!lastBandSel)
            lastBandSel = &bandSels.emplace_back(BandSel{band, Sel(band)});
        return lastBandSel;
    }

    // What the rows with one figures index share, worked out for the frame by the first of them;
    // a cache line each, as rows read them in no order (the U shown is the method's U).
    struct alignas(64) Figures {
        uint64_t generation = 0;  // the frame they were worked out for
        double uBr443 = 0;
        double uEn14351 = 0;
        double uDocL = 0;
        double rating = kNotAvailable;
        const BandSel* bandSel = nullptr;  // none when not rated
        bool determined = false;
        bool hasU = false;
        bool rated = false;
    };
    std::vector<Figures> figures;

    void WorkOut(Figures& out, const CalcState& s, const CataloguePlan::Glass& glass,
                 bool rowDetermined, uint32_t pair, double psi) {
        out.generation = generation;
        out.determined = rowDetermined;
        // Whether the rating's inputs other than the U are all there.
        out.hasU = rowDetermined && glass.rateable;
        const bool rateable = out.hasU && rateInputs && glass.g != -1;
        const UValues& uv = UValuesOf(s, pair, glass.ugShown, psi);
        out.uBr443 = uv.uBr443;
        out.uEn14351 = uv.uEn14351;
        out.uDocL = uv.uDocL;
        out.rated = rateable && uv.readBack != -1;
        if (out.rated) {
            out.rating = WindowRating(uv.readBack, glass.g, frameFraction, airLeakage,
                                      gasketFraction, solarGain);
            out.bandSel = BandSelOf(Band(out.rating));
        } else {
            out.rating = kNotAvailable;
            out.bandSel = nullptr;
        }
    }

    // Forgets the kept U values and the last band's range (the scale may change).
    void NewFrame() {
        ++generation;
        bandLow = std::numeric_limits<double>::infinity();
        bandHigh = -std::numeric_limits<double>::infinity();
    }

    // The band goes by the rating cut toward zero, and neighbouring rows mostly share it: the
    // range of whole ratings of the last band found answers them without looking it up again.
    double bandLow = std::numeric_limits<double>::infinity();    // the band's lowest whole rating
    double bandHigh = -std::numeric_limits<double>::infinity();  // the next better band's
    std::string_view lastWholeBand;

    std::string_view Band(double rating) {
        const double whole = std::trunc(rating);
        if (whole >= bandLow && whole < bandHigh)  // false for NaN: looked up, "G"
            return lastWholeBand;
        lastWholeBand = RatingBandText(rating, solarGain);
        const int rank = BandRank(lastWholeBand);
        const bool doorScale = solarGain != 1;
        constexpr double kEndless = std::numeric_limits<double>::infinity();
        if (std::isnan(whole) || rank < 0) {
            bandLow = kEndless;
            bandHigh = -kEndless;
        } else {
            bandLow = rank >= 8 ? -kEndless : BandLowestRating(rank, doorScale);
            bandHigh = rank == 0 ? kEndless : BandLowestRating(rank - 1, doorScale);
        }
        return lastWholeBand;
    }

    // Bands are views of one table of names, so the last one asked is known by its address.
    std::string_view lastBand;
    std::string_view lastSel;

    std::string_view Sel(std::string_view band) {
        if (band.data() == lastBand.data() && band.size() == lastBand.size())
            return lastSel;
        lastBand = band;
        lastSel = Look(band);
        return lastSel;
    }

    std::string_view Look(std::string_view band) {
        for (const auto& [b, sel] : selByBand) {
            if (b.data() == band.data() || b == band)
                return sel;
        }
        selByBand.emplace_back(band,
                               SchemeLabelNumber(model.dataset(), schemeSystem, typeText, band));
        return selByBand.back().second;
    }
};

CatalogueRater::CatalogueRater(const CataloguePlan& plan)
    : plan_(plan), frame_(std::make_unique<Frame>(plan.dataset())) {
    StartModel(frame_->model, frame_->calc, plan.filter());
    frame_->uValues.resize(plan.pairs_.size());
    frame_->figures.resize(plan.figuresCount_);
}

CatalogueRater::~CatalogueRater() = default;

const CalcState& CatalogueRater::FrameState() const {
    return frame_->calc.State();
}

const ProductModel& CatalogueRater::FrameModel() const {
    return frame_->model;
}

void CatalogueRater::BuildFrame(const CataloguePlan::SystemEntry& entry, uint64_t combo) {
    Frame& f = *frame_;
    ProductModel& m = f.model;
    CalcState& s = f.calc.State();
    if (f.type != entry.type) {
        m.types.SelectIndex(entry.type);
        m.TypeChange();
        f.type = entry.type;
        f.system = -1;
    }
    if (f.system != entry.system) {
        m.systems.SelectIndex(entry.system);
        m.SystemChange();
        f.system = entry.system;
    }
    uint64_t rest = combo;
    std::array<int, 4> index{};
    for (size_t k = 4; k-- > 0;) {
        const auto size = static_cast<uint64_t>(entry.sizes[k]);
        index[k] = static_cast<int>(rest % size);
        rest /= size;
    }
    for (size_t k = 0; k < 4; ++k)
        m.sections[k].SelectIndex(index[k]);
    // The method as the window's buttons leave it: EN 14351-1 only for the casement family.
    const UMethod method = plan_.filter().method.value_or(UMethod::DocL);
    s.method = method == UMethod::EN14351 && !IsCasementFamily(s.type) ? UMethod::DocL : method;
    s.glassUgText = kProbeUg;
    m.FrameSectionChange(false);

    f.entry = &entry;
    f.combo = combo;
    ++f.serial;
    f.typeText = m.types.Text();
    f.systemName = FieldAt(m.systems.Text(), 0);
    f.schemeSystem = SchemeSystemName(m.systems.Text());
    for (size_t k = 0; k < 4; ++k)
        f.sections[k] = m.sections[k].Text();
    f.doorStyle = s.doorStyleCalc;
    f.determined = s.performanceDetermined;
    f.uAvailable = s.uBr443Text != "-1";
    const double frameAreaMm2 = s.windowAreaMm2 - s.glassAreaMm2;
    // Where the frame has no area the totals leave the last product's fraction text: such a
    // product has no rating of its own.
    f.rateInputs = !TrimView(s.airLeakageText).empty() && frameAreaMm2 > 0 && s.windowAreaMm2 > 0;
    f.frameFraction = s.type == ProductType::VerticalSlider ? kVerticalSliderFrameFraction
                                                            : ReadNumber(s.frameFractionText, -1);
    f.airLeakage = ReadNumber(s.airLeakageText, -1);
    f.gasketMm = ReadNumber(s.gasketWidthText, -1);
    f.rateInputs = f.rateInputs && f.airLeakage != -1 && f.frameFraction != -1 && f.gasketMm != -1;
    f.gasketFraction = GasketFraction(TotalEdgeLengthMm(s.records), f.gasketMm);
    f.solarGain = s.type == ProductType::HingeDoorSingle ? 0 : 1;
    f.docL = FrameAtDocLSize(s);
    f.selByBand.clear();
    f.bandSels.clear();
    f.lastBandSel = nullptr;
    f.lastBand = {};
    f.lastSel = {};
    f.NewFrame();
}

// What FillFigures does, for a row of `glass` with that `psi`: in line in the rows' loop, whose
// every row takes it when rated alone.
[[gnu::always_inline]] inline void CatalogueRater::Fill(CatalogueRow& row,
                                                        const CataloguePlan::Glass& glass,
                                                        double psi) {
    Frame& f = *frame_;
    const CalcState& s = f.calc.State();
    Frame::Figures& figures = f.figures[row.figuresIndex];
    if (figures.generation != f.generation) {
        // A doorset counts as determined only with a Ug, read as the doorset reads it.
        const bool determined = f.determined && (!f.doorStyle || glass.ugDoor != 0);
        f.WorkOut(figures, s, glass, determined, row.pairIndex, psi);
    }
    row.determined = figures.determined;
    row.hasU = figures.hasU;
    row.rated = figures.rated;
    row.psi = psi;
    row.uBr443 = figures.uBr443;
    row.uEn14351 = figures.uEn14351;
    row.uDocL = figures.uDocL;
    row.uShown = s.method == UMethod::EN14351 ? figures.uEn14351
                 : s.method == UMethod::DocL  ? figures.uDocL
                                              : figures.uBr443;
    row.rating = figures.rating;
    row.band = figures.bandSel ? figures.bandSel->band : std::string_view();
    row.sel = figures.bandSel ? figures.bandSel->sel : std::string_view();
}

template <bool kFigures, typename Out>
void CatalogueRater::RateRows(uint64_t item, Out&& out) {
    const CataloguePlan& p = plan_;
    if (item >= p.itemCount_)
        return;
    const auto entryIt = std::upper_bound(
        p.systems_.begin(), p.systems_.end(), item,
        [](uint64_t i, const CataloguePlan::SystemEntry& e) { return i < e.firstItem; });
    const CataloguePlan::SystemEntry& entry = *(entryIt - 1);
    const uint64_t local = item - entry.firstItem;
    const uint64_t combo = local / p.itemsPerCombo_;
    const size_t firstGlass = static_cast<size_t>(local % p.itemsPerCombo_) * p.glassPerItem_;
    const size_t endGlass = std::min(p.glass_.size(), firstGlass + p.glassPerItem_);

    Frame& f = *frame_;
    if (f.entry != &entry || f.combo != combo)
        BuildFrame(entry, combo);
    const CalcState& s = f.calc.State();

    CatalogueRow row;
    row.type = f.typeText;
    row.system = f.systemName;
    for (size_t k = 0; k < 4; ++k)
        row.sections[k] = f.sections[k];
    row.method = s.method;
    row.kind = ProductKindOf(s);
    row.frameSerial = f.serial;
    for (size_t gi = firstGlass; gi < endGlass; ++gi) {
        const CataloguePlan::Glass& glass = p.glass_[gi];
        row.glassLine = glass.line;
        row.glassIndex = static_cast<uint32_t>(gi);
        const double* psiOfSpacer = &p.psi_[gi * p.spacers_.size()];
        const uint32_t* pairOfSpacer = &p.pairOf_[gi * p.spacers_.size()];
        const uint32_t* figuresOfSpacer = &p.figuresOf_[gi * p.spacers_.size()];
        row.spacerIndex = 0;
        for (const CataloguePlan::Spacer& spacer : p.spacers_) {
            row.spacer = spacer.name;
            row.figuresIndex = *figuresOfSpacer++;
            row.pairIndex = *pairOfSpacer++;
            if constexpr (kFigures)
                Fill(row, glass, psiOfSpacer[row.spacerIndex]);
            out(row);
            ++row.spacerIndex;
        }
    }
}

void CatalogueRater::FillFigures(CatalogueRow& row) {
    const CataloguePlan& p = plan_;
    Fill(row, p.glass_[row.glassIndex],
         p.psi_[size_t{row.glassIndex} * p.spacers_.size() + row.spacerIndex]);
}

void CatalogueRater::RateItem(uint64_t item, const std::function<void(const CatalogueRow&)>& out) {
    RateRows<true>(item, out);
}

void CatalogueRater::RateItemIndexes(uint64_t item, const std::function<void(CatalogueRow&)>& out) {
    RateRows<false>(item, out);
}

}  // namespace daz
