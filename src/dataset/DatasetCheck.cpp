#include "dataset/DatasetCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/Fields.h"
#include "core/Text.h"
#include "dataset/ReportMark.h"

namespace daz {

namespace {

bool IsHistoryLine(std::string_view line) {
    const std::string_view t = TrimView(line);
    return t.rfind(">>>>", 0) == 0 || (!t.empty() && t.find_first_not_of('_') == std::string::npos);
}

bool IsWindowType(std::string_view type) {
    const std::string t = StripMarker(type);
    return t == "Casement" || t == "Tilt Turn" || t == "Top Swing";
}

class Checker {
  public:
    Checker(const Dataset& d, const SectionOrigins* origins) : d_(d), origins_(origins) {}

    std::vector<CheckFinding> Run() {
        CheckGlass();
        CheckSel();
        CheckSystems();
        CheckWindowData();
        CheckDoorData();
        CheckSpacers();
        CheckPanels();
        CheckVersion();
        CheckNearMissTags();
        std::stable_sort(out_.begin(), out_.end(), [](const auto& a, const auto& b) {
            return std::pair(Index(a.section), a.sectionLine) <
                   std::pair(Index(b.section), b.sectionLine);
        });
        return std::move(out_);
    }

  private:
    void Add(Section s, size_t index, std::string message) {
        CheckFinding f{s, static_cast<int>(index) + 1, 0, std::move(message)};
        if (origins_) {
            if (const auto fileIndex = origins_->FileIndex(s, index))
                f.fileLine = static_cast<int>(*fileIndex) + 1;
        }
        out_.push_back(std::move(f));
    }

    // Reports a field that the number reader would not read.
    void Number(Section s, size_t index, std::string_view what, std::string_view text) {
        if (!ParseNumber(text)) {
            Add(s, index, std::string(what) + " \"" + std::string(text) + "\" is not a number");
        }
    }

    void Duplicates(Section s, const std::vector<std::pair<size_t, std::string>>& keys,
                    std::string_view what) {
        std::map<std::string, size_t> last;
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            if (it->second.empty())
                continue;
            auto [pos, fresh] = last.emplace(it->second, it->first);
            if (!fresh) {
                Add(s, it->first,
                    std::string(what) + " \"" + it->second + "\" is repeated at line " +
                        std::to_string(pos->second + 1) + ", which wins");
            }
        }
    }

    void CheckGlass() {
        const auto& lines = d_.Lines(Section::GlassFull);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (TrimView(lines[i]).empty())
                continue;
            const auto r = ParseGlassRecord(lines[i]);
            if (r.fieldCount < 4) {
                Add(Section::GlassFull, i,
                    "glass line has " + std::to_string(r.fieldCount) +
                        " fields; specification, supplier, Ug and g are needed");
                continue;
            }
            Number(Section::GlassFull, i, "Ug", r.ugText);
            Number(Section::GlassFull, i, "g value", r.gText);
            if (!TrimView(r.ownPsiText).empty())
                Number(Section::GlassFull, i, "own psi", r.ownPsiText);
            const ReportMark mark = ReadReportMark(r.reportReference);
            if (mark.hasExpiry && !mark.expiry) {
                Add(Section::GlassFull, i,
                    "test report expiry \"" + std::string(mark.expiryText) +
                        "\" is not a date (yyyymmdd): the report is shown without one");
            }
        }
    }

    void CheckSel() {
        std::vector<std::pair<size_t, std::string>> keys;
        const auto& lines = d_.Lines(Section::Sel);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!TrimView(lines[i]).empty())
                keys.emplace_back(i, ParseSelRecord(lines[i]).keyUpper);
        }
        Duplicates(Section::Sel, keys, "SEL key");
    }

    // One finding for each run of blank lines: a file may hold millions of them.
    void BlankLines(Section s, std::string_view effect) {
        const auto& lines = d_.Lines(s);
        for (size_t i = 0; i < lines.size();) {
            if (!TrimView(lines[i]).empty()) {
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < lines.size() && TrimView(lines[end]).empty())
                ++end;
            Add(s, i,
                end - i == 1
                    ? "blank line: a save drops it and " + std::string(effect)
                    : std::to_string(end - i) + " blank lines from here: a save drops them and " +
                          std::string(effect));
            i = end;
        }
    }

    void CheckSystems() {
        const auto& lines = d_.Lines(Section::System);
        BlankLines(Section::System, "shifts every later system block");
        if (lines.size() % 5 != 0) {
            const size_t start = lines.size() - lines.size() % 5;
            Add(Section::System, start,
                "system block cut short (" + std::to_string(lines.size() - start) +
                    " of 5 lines); it is not read");
        }
        std::set<std::string> windowCodes = KeyComponents(d_.Get<WindowDataTable>().rows);
        std::set<std::string> doorCodes = KeyComponents(d_.Get<DoorDataTable>().rows);
        std::vector<std::pair<size_t, std::string>> names;
        for (const auto& b : d_.Get<SystemTable>().blocks) {
            if (b.repeats > 1 || IsBlankBlock(b))
                continue;  // blank lines, reported as such
            const auto at = static_cast<size_t>(b.firstLine);
            names.emplace_back(at, b.name + "\" for type \"" + b.type);
            Number(Section::System, at, "air leakage", b.airLeakageText);
            const bool window = IsWindowType(b.type);
            const auto& known = window ? windowCodes : doorCodes;
            for (size_t k = 0; k < 3; ++k) {
                for (const auto& code : b.List(k)) {
                    if (TrimView(code).empty() || Mentioned(code, known))
                        continue;
                    Add(Section::System, at + 1 + k,
                        "section \"" + code + "\" of system \"" + b.name + "\" is in no " +
                            (window ? "Window Data" : "Door Data") + " key");
                }
            }
        }
        Duplicates(Section::System, names, "system");
    }

    template <typename Rows>
    static std::set<std::string> KeyComponents(const Rows& rows) {
        std::set<std::string> out;
        for (const auto& r : rows) {
            const std::string& key = r.keyUpper;
            size_t start = 0;
            std::string previous;
            while (start <= key.size()) {
                const size_t plus = std::min(key.find('+', start), key.size());
                std::string part = key.substr(start, plus - start);
                if (part.size() > 1 && part.back() == '%')
                    part.pop_back();
                if (previous == "FOAM")
                    out.insert(part + "F");
                out.insert(part);
                previous = std::move(part);
                start = plus + 1;
            }
        }
        return out;
    }

    static bool Mentioned(const std::string& code, const std::set<std::string>& known) {
        // A list entry may hold "/"-separated alternatives; any of them will do.
        const std::string upper = ToUpperAscii(code);
        size_t start = 0;
        while (start <= upper.size()) {
            const size_t slash = std::min(upper.find('/', start), upper.size());
            if (known.count(upper.substr(start, slash - start)))
                return true;
            start = slash + 1;
        }
        return false;
    }

    template <typename Rows>
    void FrameKeys(Section s, const Rows& rows) {
        std::vector<std::pair<size_t, std::string>> keys;
        const auto& lines = d_.Lines(s);
        for (const auto& r : rows) {
            const auto i = static_cast<size_t>(r.lineIndex);
            if (TrimView(lines[i]).empty() || IsHistoryLine(lines[i]))
                continue;
            keys.emplace_back(i, r.keyUpper);
        }
        Duplicates(s, keys, "key");
    }

    void CheckWindowData() {
        const auto& rows = d_.Get<WindowDataTable>().rows;
        const auto& lines = d_.Lines(Section::WindowData);
        for (const auto& r : rows) {
            const auto i = static_cast<size_t>(r.lineIndex);
            if (TrimView(lines[i]).empty() || IsHistoryLine(lines[i]))
                continue;
            Number(Section::WindowData, i, "Uf", r.ufText);
            Number(Section::WindowData, i, "sight width", r.widthText);
        }
        FrameKeys(Section::WindowData, rows);
    }

    void CheckDoorData() {
        const auto& rows = d_.Get<DoorDataTable>().rows;
        const auto& lines = d_.Lines(Section::DoorData);
        for (const auto& r : rows) {
            const auto i = static_cast<size_t>(r.lineIndex);
            if (TrimView(lines[i]).empty() || IsHistoryLine(lines[i]))
                continue;
            for (size_t k = 0; k < r.valueTexts.size(); ++k) {
                const auto& text = r.valueTexts[k];
                if (TrimView(text).empty())
                    continue;
                Number(Section::DoorData, i,
                       std::string(k % 2 == 0 ? "Uf" : "width") + " of section " +
                           std::to_string(k / 2 + 1),
                       text);
            }
        }
        FrameKeys(Section::DoorData, rows);
    }

    void CheckSpacers() {
        std::vector<std::pair<size_t, std::string>> names;
        const auto& lines = d_.Lines(Section::Spacer);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (TrimView(lines[i]).empty())
                continue;
            const auto r = ParseSpacerRecord(lines[i]);
            Number(Section::Spacer, i, "psi", r.psiDoubleText);
            if (!TrimView(StrictFieldAt(lines[i], 3)).empty()) {
                Number(Section::Spacer, i, "triple psi", r.psiTripleText);
            }
            names.emplace_back(i, r.name);
        }
        Duplicates(Section::Spacer, names, "spacer bar");
    }

    void CheckPanels() {
        const auto& lines = d_.Lines(Section::Panel);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (TrimView(lines[i]).empty())
                continue;
            const auto r = ParsePanelRecord(lines[i]);
            Number(Section::Panel, i, "thickness", r.thicknessText);
            Number(Section::Panel, i, "panel U", r.uPanelText);
            Number(Section::Panel, i, "panel psi", r.psiText);
        }
    }

    void CheckVersion() {
        const auto& lines = d_.Lines(Section::Version);
        BlankLines(Section::Version, "moves the lines below up");
        if (lines.size() < 7) {
            Add(Section::Version, lines.size() ? lines.size() - 1 : 0,
                "version block has " + std::to_string(lines.size()) + " lines; 7 are expected");
        } else if (!ParseWholeNumber(TrimView(lines[2]))) {
            Add(Section::Version, 2,
                "build \"" + std::string(lines[2]) + "\" is not a whole number");
        }
    }

    // A line that was meant as a tag but is not exact is read as a line of the section it is in.
    void CheckNearMissTags() {
        for (Section s : kAllSections) {
            const auto& lines = d_.Lines(s);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (const auto why = NearMissTagReason(lines[i])) {
                    Add(s, i,
                        "`" + std::string(lines[i]) + "` is not a section tag (" + *why +
                            "): it is read as a line of this section");
                }
            }
        }
    }

    const Dataset& d_;
    const SectionOrigins* origins_;
    std::vector<CheckFinding> out_;
};

}  // namespace

std::vector<CheckFinding> CheckDataset(const Dataset& dataset, const SectionOrigins* origins) {
    return Checker(dataset, origins).Run();
}

std::string FormatFinding(const CheckFinding& f) {
    std::string out;
    if (f.fileLine > 0)
        out = std::string(kDatasetFileName) + ":" + std::to_string(f.fileLine) + ": ";
    out += std::string(SectionTitle(f.section)) + " line " + std::to_string(f.sectionLine) + ": " +
           f.message;
    return out;
}

}  // namespace daz
