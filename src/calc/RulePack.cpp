// Reading the rule pack files and choosing the pack in force. The reader is strict: a pack
// decides pass or fail on the figures it holds, so a mistyped key or number is an error with its
// file and line rather than a limit silently missing.
#include "calc/RulePack.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>

#include "calc/Compliance.h"
#include "core/AtomicFile.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "core/Utf8.h"
#include "core/Utf8Path.h"

namespace daz {

namespace {

constexpr std::string_view kNationKeys[] = {"england", "wales", "scotland", "ireland"};
constexpr std::string_view kNationNames[] = {"England", "Wales", "Scotland", "Republic of Ireland"};
constexpr std::string_view kWorkKeys[] = {"new", "existing"};
constexpr std::string_view kBuildingKeys[] = {"dwelling", "non-domestic"};
constexpr std::string_view kKindKeys[] = {"window", "glazed-door", "door", "rooflight"};
constexpr std::string_view kTransitionKeys[] = {
    "transition-applied-before", "transition-commenced-before", "higher-risk-in-force",
    "higher-risk-applied-before", "higher-risk-commenced-before"};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads one pack line by line; `section` is -1 before the first section.
class PackReader {
  public:
    explicit PackReader(const std::string& file) : file_(file) {}

    RulePackRead Read(std::string_view text) {
        // Notepad and other Windows editors begin a UTF-8 file with a byte-order mark.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        int lineNumber = 0;
        while (!text.empty()) {
            // A line ends in LF, CR LF or a CR alone (older Mac editors).
            const size_t end = text.find_first_of("\r\n");
            std::string_view line = text.substr(0, end);
            size_t next = end == std::string_view::npos ? text.size() : end + 1;
            if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
                text[next] == '\n')
                ++next;
            text.remove_prefix(next);
            ++lineNumber;
            // Text that is not UTF-8 (a name typed in a Windows code page) would reach reports and
            // JSON as broken characters: the line is an error, and is read on with each bad byte
            // replaced so that its nation and date still count.
            if (const size_t bad = InvalidUtf8At(line); bad != std::string_view::npos) {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[bad]));
                Error(lineNumber, std::string("byte ") + byte + " at column " +
                                      std::to_string(bad + 1) +
                                      " is not UTF-8 text; save the pack as UTF-8");
                Line(lineNumber, TrimView(ToValidUtf8(line)));
                continue;
            }
            Line(lineNumber, TrimView(line));
        }
        Finish();
        RulePackRead result;
        if (unlisted_ > 0) {
            errors_.push_back({file_, 0,
                               std::to_string(unlisted_) + " more error" +
                                   (unlisted_ == 1 ? "" : "s") + " not listed"});
        }
        result.errors = std::move(errors_);
        if (!nationUnreadable_)
            result.nation = nation_;
        if (!workUnreadable_)
            result.work = pack_.work;
        if (!buildingUnreadable_)
            result.building = pack_.building;
        if (!dateUnreadable_ && pack_.inForce != 0)
            result.inForce = pack_.inForce;
        result.inForceLine = inForceLine_;
        if (result.errors.empty())
            result.pack = std::move(pack_);
        return result;
    }

  private:
    // A file that is not a pack at all would give an error on every line: the first few say
    // what is wrong, the rest are only counted.
    void Error(int line, std::string message) {
        if (errors_.size() < kListedPackErrors)
            errors_.push_back({file_, line, std::move(message)});
        else
            ++unlisted_;
    }

    void Line(int n, std::string_view line) {
        if (line.empty() || line.front() == '#')
            return;
        if (line.front() == '[') {
            if (line.back() != ']') {
                Error(n, "a section line ends in \"]\": \"" + std::string(line) + "\"");
                return;
            }
            const std::string name = Lower(TrimView(line.substr(1, line.size() - 2)));
            const auto* it = std::find(std::begin(kKindKeys), std::end(kKindKeys), name);
            if (it == std::end(kKindKeys)) {
                Error(n, "unknown section [" + name +
                             "]; the sections are [window], [glazed-door], [door] and [rooflight]");
                section_ = -2;  // keys up to the next section are skipped, not reported again
                return;
            }
            section_ = static_cast<int>(it - std::begin(kKindKeys));
            if (!sectionsSeen_.insert(section_).second)
                Error(n, "section [" + name + "] appears twice");
            return;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            // Worded without "=", which the report takes for the start of its result column.
            Error(n, "expected a key, an equals sign and a value, a [section] or a # comment: \"" +
                         std::string(line) + "\"");
            return;
        }
        const std::string key = Lower(TrimView(line.substr(0, eq)));
        const std::string value(TrimView(line.substr(eq + 1)));
        if (section_ == -2)
            return;
        if (!keysSeen_.insert({section_, key}).second) {
            // Two nation or in-force lines: which one the author meant cannot be told.
            if (section_ < 0 && key == "nation")
                nationUnreadable_ = true;
            if (section_ < 0 && key == "in-force")
                dateUnreadable_ = true;
            if (section_ < 0 && key == "work")
                workUnreadable_ = true;
            if (section_ < 0 && key == "building")
                buildingUnreadable_ = true;
            Error(n, "\"" + key + "\" appears twice in " + Where());
            return;
        }
        if (section_ < 0)
            PackKey(n, key, value);
        else
            KindKey(n, key, value, pack_.limits[static_cast<size_t>(section_)]);
    }

    std::string Where() const {
        return section_ < 0 ? std::string("the pack's keys")
                            : "[" + std::string(kKindKeys[section_]) + "]";
    }

    void PackKey(int n, const std::string& key, const std::string& value) {
        if (key == "id") {
            pack_.id = value;
        } else if (key == "name") {
            pack_.name = value;
        } else if (key == "nation") {
            const auto nation = NationFromKey(value);
            if (!nation)
                Error(n, "nation \"" + value + "\" is not " + NationKeyList());
            else
                pack_.nation = *nation;
            nation_ = nation;
            nationUnreadable_ = nationUnreadable_ || !nation;
        } else if (key == "in-force") {
            const auto date = ParseIsoDate(value);
            if (!date)
                Error(n, "in-force \"" + value + "\" is not a date yyyy-mm-dd");
            else
                pack_.inForce = *date;
            inForceLine_ = n;
            dateUnreadable_ = dateUnreadable_ || !date;
        } else if (key == "work") {
            const auto work = WorkFromKey(value);
            if (!work)
                Error(n, "work \"" + value + "\" is not new or existing");
            else
                pack_.work = *work;
            workUnreadable_ = !work;
        } else if (key == "building") {
            const auto building = BuildingFromKey(value);
            if (!building)
                Error(n, "building \"" + value + "\" is not dwelling or non-domestic");
            else
                pack_.building = *building;
            buildingUnreadable_ = !building;
        } else if (std::find(std::begin(kTransitionKeys), std::end(kTransitionKeys), key) !=
                   std::end(kTransitionKeys)) {
            const auto date = ParseIsoDate(value);
            if (!date)
                Error(n, key + " \"" + value + "\" is not a date yyyy-mm-dd");
            else
                transitionDates_[key] = {*date, n};
        } else if (key == "transition-source") {
            pack_.transitionSource = value;
            transitionSourceLine_ = n;
        } else if (key == "document") {
            pack_.document = value;
        } else if (key == "note") {
            pack_.note = value;
        } else {
            Error(n, "unknown key \"" + key +
                         "\" before the first section; the pack's keys are id, name, nation, "
                         "work, building, in-force, transition-applied-before, "
                         "transition-commenced-before, higher-risk-in-force, "
                         "higher-risk-applied-before, higher-risk-commenced-before, "
                         "transition-source, document and note");
            return;
        }
        if (value.empty())
            Error(n, "\"" + key + "\" has no value");
    }

    // A U value of a section: a plain decimal number above 0 and at most 10 W/m²K.
    std::optional<double> UValue(int n, const std::string& key, const std::string& value) {
        const auto u = ParseNumber(value);
        if (!u || !(*u > 0) || *u > 10 ||
            value.find_first_not_of("0123456789.") != std::string::npos) {
            Error(n, key + " \"" + value + "\" is not a U value in W/m2K (for example 1.4)");
            return std::nullopt;
        }
        return u;
    }

    void KindKey(int n, const std::string& key, const std::string& value, KindLimits& limits) {
        if (key == "u-max") {
            limits.uMax = UValue(n, key, value);
            uLine_[section_] = n;
        } else if (key == "u-notional") {
            limits.uNotional = UValue(n, key, value);
            notionalLine_[section_] = n;
        } else if (key == "u-notional-source") {
            limits.uNotionalSource = value;
        } else if (key == "u-basis") {
            const std::string basis = Lower(value);
            if (basis != "each" && basis != "area-weighted")
                Error(n, "u-basis \"" + value + "\" is not each or area-weighted");
            limits.uAreaWeighted = basis == "area-weighted";
            basisLine_[section_] = n;
        } else if (key == "band-min") {
            const std::string band = ToUpperAscii(value);
            if (BandRank(band) < 0)
                Error(n, "band-min \"" + value + "\" is not a band A++, A+, A, B, C, D, E, F or G");
            else
                limits.bandMin = band;
            bandLine_[section_] = n;
        } else if (key == "u-source") {
            limits.uSource = value;
        } else if (key == "band-source") {
            limits.bandSource = value;
        } else if (key == "note") {
            limits.note = value;
        } else {
            Error(n, "unknown key \"" + key + "\" in " + Where() +
                         "; a section's keys are u-max, u-source, u-basis, band-min, band-source, "
                         "u-notional, u-notional-source and note");
        }
    }

    void Finish() {
        const std::pair<const char*, bool> required[] = {{"id", !pack_.id.empty()},
                                                         {"name", !pack_.name.empty()},
                                                         {"nation", nation_.has_value()},
                                                         {"in-force", pack_.inForce != 0}};
        for (const auto& [key, present] : required) {
            if (!present && !keysSeen_.count({-1, key}))
                Error(0, std::string("the pack has no \"") + key + "\"");
        }
        for (size_t k = 0; k < std::size(kKindKeys); ++k) {
            const KindLimits& limits = pack_.limits[k];
            const int s = static_cast<int>(k);
            if (limits.uMax && limits.uSource.empty())
                Error(uLine_[s], "u-max in [" + std::string(kKindKeys[k]) + "] has no u-source");
            if (!limits.bandMin.empty() && limits.bandSource.empty())
                Error(bandLine_[s],
                      "band-min in [" + std::string(kKindKeys[k]) + "] has no band-source");
            if (basisLine_.count(s) && !limits.uMax)
                Error(basisLine_[s],
                      "u-basis in [" + std::string(kKindKeys[k]) + "] without a u-max");
            if (limits.uNotional && limits.uNotionalSource.empty())
                Error(notionalLine_[s],
                      "u-notional in [" + std::string(kKindKeys[k]) + "] has no u-notional-source");
        }
        FinishTransition();
    }

    // The transition's dates, each checked against the others: an exemption that ends before the
    // rules begin, or a higher-risk date without its own end, is a mistake to mend, not to guess.
    void FinishTransition() {
        const auto date = [&](const char* key) -> std::optional<std::pair<DateNumber, int>> {
            const auto it = transitionDates_.find(key);
            if (it == transitionDates_.end())
                return std::nullopt;
            return it->second;
        };
        const auto applied = date("transition-applied-before");
        const auto commenced = date("transition-commenced-before");
        const auto hrInForce = date("higher-risk-in-force");
        const auto hrApplied = date("higher-risk-applied-before");
        const auto hrCommenced = date("higher-risk-commenced-before");
        if (!transitionDates_.empty() && pack_.transitionSource.empty()) {
            int first = transitionDates_.begin()->second.second;
            for (const auto& entry : transitionDates_)
                first = std::min(first, entry.second.second);
            Error(first, "the transition dates have no transition-source");
        }
        if (transitionSourceLine_ && transitionDates_.empty())
            Error(transitionSourceLine_, "transition-source without a transition date");
        if (applied && !commenced)
            Error(applied->second, "transition-applied-before without transition-commenced-before");
        if ((hrApplied || hrCommenced) && !hrInForce)
            Error((hrApplied ? hrApplied : hrCommenced)->second,
                  "a higher-risk transition date without higher-risk-in-force");
        if (hrApplied && !hrCommenced)
            Error(hrApplied->second,
                  "higher-risk-applied-before without higher-risk-commenced-before");
        // Higher-risk buildings under a general transition need their own end of it.
        if (hrInForce && commenced && !hrCommenced)
            Error(hrInForce->second,
                  "higher-risk-in-force without higher-risk-commenced-before, which a pack with a "
                  "transition needs");
        if (pack_.inForce == 0)
            return;
        const auto transition = [&](DateNumber inForce, std::optional<std::pair<DateNumber, int>> a,
                                    std::optional<std::pair<DateNumber, int>> c,
                                    const char* which) -> std::optional<Transition> {
            if (!c)
                return std::nullopt;
            const DateNumber appliedBefore = a ? a->first : inForce;
            if (c->first <= inForce)
                Error(c->second, std::string(which) + "commenced-before " +
                                     FormatIsoDate(c->first) + " is not after the in-force date " +
                                     FormatIsoDate(inForce));
            else if (appliedBefore > c->first)
                Error(a->second, std::string(which) + "applied-before " +
                                     FormatIsoDate(appliedBefore) + " is after " + which +
                                     "commenced-before " + FormatIsoDate(c->first));
            return Transition{appliedBefore, c->first};
        };
        pack_.transition = transition(pack_.inForce, applied, commenced, "transition-");
        pack_.higherRiskInForce = hrInForce ? hrInForce->first : pack_.inForce;
        pack_.higherRiskTransition =
            hrInForce ? transition(pack_.higherRiskInForce, hrApplied, hrCommenced, "higher-risk-")
                      : pack_.transition;
        if (hrInForce && hrInForce->first < pack_.inForce)
            Error(hrInForce->second, "higher-risk-in-force " + FormatIsoDate(hrInForce->first) +
                                         " is before in-force " + FormatIsoDate(pack_.inForce));
    }

    std::string file_;
    RulePack pack_;
    std::vector<RulePackError> errors_;
    size_t unlisted_ = 0;
    int section_ = -1;
    std::optional<Nation> nation_;
    bool nationUnreadable_ = false;
    bool dateUnreadable_ = false;
    bool workUnreadable_ = false;
    bool buildingUnreadable_ = false;
    int inForceLine_ = 0;
    std::set<int> sectionsSeen_;
    std::set<std::pair<int, std::string>> keysSeen_;
    std::map<int, int> uLine_, bandLine_, notionalLine_, basisLine_;
    std::map<std::string, std::pair<DateNumber, int>> transitionDates_;  // key: date and line
    int transitionSourceLine_ = 0;
};

// ", new dwellings" and so on; nothing for work in existing dwellings, the packs of old, so that
// their messages read as they did.
std::string OtherWork(const RulePack& pack) {
    if (pack.work == Work::Existing && pack.building == Building::Dwelling)
        return "";
    return ", " + WorkText(pack.work, pack.building);
}

}  // namespace

std::string_view NationKey(Nation nation) {
    return kNationKeys[static_cast<size_t>(nation)];
}

std::string_view NationName(Nation nation) {
    return kNationNames[static_cast<size_t>(nation)];
}

std::optional<Nation> NationFromKey(std::string_view key) {
    const std::string lower = Lower(TrimView(key));
    for (Nation nation : kNations) {
        if (lower == NationKey(nation) || lower == Lower(NationName(nation)))
            return nation;
    }
    if (lower == "roi")
        return Nation::Ireland;
    return std::nullopt;
}

std::string NationKeyList() {
    std::string list;
    for (size_t i = 0; i < kNations.size(); ++i) {
        if (i > 0)
            list += i + 1 == kNations.size() ? " or " : ", ";
        list += NationKey(kNations[i]);
    }
    return list;
}

std::string_view WorkKey(Work work) {
    return kWorkKeys[static_cast<size_t>(work)];
}

std::string_view WorkName(Work work) {
    return work == Work::New ? "new dwellings" : "work in existing dwellings";
}

std::optional<Work> WorkFromKey(std::string_view key) {
    const std::string lower = Lower(TrimView(key));
    for (Work work : kWorks) {
        if (lower == WorkKey(work))
            return work;
    }
    return std::nullopt;
}

std::string_view BuildingKey(Building building) {
    return kBuildingKeys[static_cast<size_t>(building)];
}

std::optional<Building> BuildingFromKey(std::string_view key) {
    const std::string lower = Lower(TrimView(key));
    for (Building building : kBuildings) {
        if (lower == BuildingKey(building))
            return building;
    }
    return std::nullopt;
}

std::string WorkText(Work work, Building building) {
    const std::string buildings =
        building == Building::Dwelling ? "dwellings" : "buildings other than dwellings";
    return work == Work::New ? "new " + buildings : "work in existing " + buildings;
}

std::string_view ProductKindKey(ProductKind kind) {
    return kKindKeys[static_cast<size_t>(kind)];
}

std::string_view ProductKindName(ProductKind kind) {
    constexpr std::string_view kNames[] = {"window", "glazed door", "door", "rooflight"};
    return kNames[static_cast<size_t>(kind)];
}

DateNumber ToDateNumber(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

std::optional<DateNumber> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto digits = [&](size_t from, size_t count) -> std::optional<int> {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = digits(0, 4);
    const auto month = digits(5, 2);
    const auto day = digits(8, 2);
    if (!year || !month || !day || *year < 1900 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return ToDateNumber(*year, *month, *day);
}

std::string FormatIsoDate(DateNumber date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

std::string RulePackError::Text() const {
    if (file.empty())
        return message;
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

RulePackRead ReadRulePack(std::string_view text, const std::string& file) {
    return PackReader(file).Read(text);
}

RulePackSet LoadRulePacks(const std::filesystem::path& folder) {
    return LoadRulePacks(std::vector<std::filesystem::path>{folder});
}

RulePackSet LoadRulePacks(const std::vector<std::filesystem::path>& folders) {
    RulePackSet set;
    // Each pack file with the name messages give it.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (size_t f = 0; f < folders.size(); ++f) {
        const std::filesystem::path& folder = folders[f];
        std::error_code ec;
        // A later folder (the user's own packs) that is not there yet simply adds none.
        if (f > 0 && !std::filesystem::exists(folder, ec))
            continue;
        std::vector<std::filesystem::path> found;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (EndsWithIgnoringCase(PathToUtf8(it->path().filename()), ".rules"))
                found.push_back(it->path());
        }
        if (ec) {
            set.errors.push_back(
                {PathToUtf8(folder), 0, "no building-regulation rules (" + ec.message() + ")"});
            continue;
        }
        std::sort(found.begin(), found.end());
        for (const auto& path : found) {
            // The first folder's packs named with the folder ("rules/england-2022.rules"), as a
            // user finds them; a later folder's with its whole path, so the two cannot be mixed
            // up.
            files.emplace_back(path,
                               PathToUtf8(f == 0 ? folder.filename() / path.filename() : path));
        }
    }
    // The file and in-force line of each pack read, for the clash message.
    std::vector<std::pair<std::string, int>> packFiles;
    for (const auto& [path, name] : files) {
        // Only a regular file of a pack's size: a pipe would wait for ever, a device never end.
        std::string why;
        const auto text = ReadFileBytes(path, &why, nullptr, kMostRulePackBytes);
        if (!text) {
            // The reason without the path it starts with: the name says where.
            const std::string prefix = PathToUtf8(path) + ": ";
            if (why.compare(0, prefix.size(), prefix) == 0)
                why.erase(0, prefix.size());
            const RulePackError error{name, 0, why};
            set.errors.push_back(error);
            set.refused.push_back({std::nullopt, std::nullopt, error, std::nullopt, std::nullopt});
            continue;
        }
        RulePackRead read = ReadRulePack(*text, name);
        set.errors.insert(set.errors.end(), read.errors.begin(), read.errors.end());
        if (!read.pack) {
            set.refused.push_back(
                {read.nation, read.inForce, read.errors.front(), read.work, read.building});
            continue;
        }
        set.packs.push_back(std::move(*read.pack));
        packFiles.emplace_back(name, read.inForceLine);
    }
    // Packs of one nation, work and building in force on the same day: neither can be said to be
    // the one in force, whatever the order of their file names, so both are refused.
    std::vector<bool> clash(set.packs.size(), false);
    std::vector<RulePackError> clashErrors(set.packs.size());
    for (size_t a = 0; a < set.packs.size(); ++a) {
        for (size_t b = 0; b < set.packs.size(); ++b) {
            const RulePack& pa = set.packs[a];
            const RulePack& pb = set.packs[b];
            if (a == b || pa.nation != pb.nation || pa.work != pb.work ||
                pa.building != pb.building || pa.inForce != pb.inForce || clash[a])
                continue;
            clash[a] = true;
            clashErrors[a] = {packFiles[a].first, packFiles[a].second,
                              "comes into force on " + FormatIsoDate(pa.inForce) + " as " +
                                  packFiles[b].first + " does, for " +
                                  std::string(NationName(pa.nation)) + OtherWork(pa) +
                                  ": neither is used, as which one is in force cannot be told"};
        }
    }
    std::vector<RulePack> kept;
    for (size_t i = 0; i < set.packs.size(); ++i) {
        if (!clash[i]) {
            kept.push_back(std::move(set.packs[i]));
            continue;
        }
        set.errors.push_back(clashErrors[i]);
        set.refused.push_back({set.packs[i].nation, set.packs[i].inForce, clashErrors[i],
                               set.packs[i].work, set.packs[i].building});
    }
    set.packs = std::move(kept);
    return set;
}

const RulePack* PackInForce(const std::vector<RulePack>& packs, Nation nation, DateNumber date,
                            Work work, Building building) {
    const RulePack* found = nullptr;
    for (const RulePack& pack : packs) {
        if (pack.nation == nation && pack.work == work && pack.building == building &&
            pack.inForce <= date && (!found || pack.inForce > found->inForce))
            found = &pack;
    }
    return found;
}

RuleInForce RuleOn(const RulePackSet& set, Nation nation, DateNumber date) {
    RuleInForce rule;
    for (const RefusedRulePack& refused : set.refused) {
        if (refused.Covers(nation, date)) {
            rule.refusal = &refused.error;
            return rule;
        }
    }
    rule.pack = PackInForce(set.packs, nation, date);
    return rule;
}

}  // namespace daz
