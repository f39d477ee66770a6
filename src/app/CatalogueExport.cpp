#include "app/CatalogueExport.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "app/CatalogueVerdict.h"
#include "app/ProductChoice.h"
#include "core/AtomicFileWriter.h"
#include "core/Fields.h"
#include "core/OrderedWork.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {

namespace {

constexpr std::string_view kNotDetermined = "npd";

constexpr std::string_view kColumns[] = {"type",   "system",  "outer",    "vent",      "transom",
                                         "bead",   "glass",   "supplier", "ug",        "g",
                                         "spacer", "psi",     "u_br443",  "u_en14351", "u_docl",
                                         "method", "u_shown", "rating",   "band",      "sel"};

// The shortest text that reads back to the same double; false for infinities and NaN.
bool AppendNumber(double value, std::string& out) {
    if (!std::isfinite(value))
        return false;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
    return true;
}

// Whether a CSV field must be quoted. A plain loop: find_first_of looks each character up in
// the set with a call of its own, which made this most of the cost of a row.
bool NeedsQuotes(std::string_view text) {
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

void AppendCsvField(std::string_view text, std::string& out) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvNumber(bool shown, double value, std::string& out) {
    if (!shown || !AppendNumber(value, out))
        out += kNotDetermined;
}

void AppendJsonString(std::string_view text, std::string& out) {
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(bool shown, double value, std::string& out) {
    if (!shown || !AppendNumber(value, out))
        out += "null";
}

// The parts of a line that depend on the frame, the glass and the spacer bar alone: written once
// for the many rows that share them.
void AppendCsvFrame(const CatalogueRow& row, std::string& out) {
    for (const std::string_view text : {row.type, row.system, row.sections[0], row.sections[1],
                                        row.sections[2], row.sections[3]}) {
        AppendCsvField(text, out);
        out += ',';
    }
}

void AppendCsvGlass(const CatalogueRow& row, std::string& out) {
    for (const std::string_view text :
         {FieldViewAt(row.glassLine, 0), FieldViewAt(row.glassLine, 1),
          TrimView(FieldViewAt(row.glassLine, 2)), TrimView(FieldViewAt(row.glassLine, 3))}) {
        AppendCsvField(text, out);
        out += ',';
    }
}

void AppendCsvSpacer(const CatalogueRow& row, std::string& out) {
    AppendCsvField(row.spacer, out);
    out += ',';
}

// The text of the U value shown: the same double as one of the three before it, whose text is
// copied rather than worked out again.
class ShownU {
  public:
    explicit ShownU(const CatalogueRow& row) : shown_(row.uShown) {}
    // Appends `u`'s text through `append` and keeps it when it is the shown value.
    template <typename AppendU>
    void Append(double u, std::string& out, AppendU&& append) {
        const size_t at = out.size();
        append(u, out);
        if (size_ == 0 && std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(shown_) &&
            out.size() - at <= sizeof text_) {
            size_ = out.size() - at;
            std::memcpy(text_, out.data() + at, size_);
        }
    }
    template <typename AppendU>
    void AppendShown(std::string& out, AppendU&& append) {
        if (size_ != 0)
            out.append(text_, size_);
        else
            append(shown_, out);
    }

  private:
    double shown_;
    char text_[32];
    size_t size_ = 0;
};

// The psi column's text, the same for every frame.
void AppendCsvPsi(const CatalogueRow& row, std::string& out) {
    AppendCsvNumber(true, row.psi, out);
}

// The psi and U value columns, "u_shown" included; `psi` is AppendCsvPsi's text of the row.
void AppendCsvUValues(const CatalogueRow& row, std::string_view psi, std::string& out) {
    out += psi;
    ShownU shown(row);
    const auto append = [&row](double u, std::string& text) { AppendCsvNumber(row.hasU, u, text); };
    for (const double u : {row.uBr443, row.uEn14351, row.uDocL}) {
        out += ',';
        shown.Append(u, out, append);
    }
    out += ',';
    out += MethodWord(row.method);
    out += ',';
    shown.AppendShown(out, append);
    out += ',';
}

// The verdict columns of a CSV line, with its end.
void AppendCsvVerdicts(const std::array<std::string, 4>& cells, std::string& out) {
    for (const std::string& cell : cells) {
        out += ',';
        AppendCsvField(cell, out);
    }
    out += '\n';
}

// The rating, band and sel columns.
void AppendCsvFigures(const CatalogueRow& row, std::string& out) {
    AppendCsvNumber(row.rated, row.rating, out);
    out += ',';
    out += row.rated ? row.band : kNotDetermined;
    out += ',';
    AppendCsvField(row.sel, out);
}

// Every key follows the frame's part, so it is never the object's first.
void AppendJsonKey(std::string_view name, std::string& out) {
    out += ",\"";
    out += name;
    out += "\":";
}

void AppendJsonFrame(const CatalogueRow& row, std::string& out) {
    out += "{\"type\":";
    AppendJsonString(row.type, out);
    out += ",\"system\":";
    AppendJsonString(row.system, out);
    out += ",\"sections\":[";
    for (size_t k = 0; k < 4; ++k) {
        if (k)
            out += ',';
        AppendJsonString(row.sections[k], out);
    }
    out += ']';
}

void AppendJsonGlass(const CatalogueRow& row, std::string& out) {
    out += ",\"glass\":";
    AppendJsonString(FieldViewAt(row.glassLine, 0), out);
    out += ",\"supplier\":";
    AppendJsonString(FieldViewAt(row.glassLine, 1), out);
    out += ",\"ug\":";
    AppendJsonString(TrimView(FieldViewAt(row.glassLine, 2)), out);
    out += ",\"g\":";
    AppendJsonString(TrimView(FieldViewAt(row.glassLine, 3)), out);
}

void AppendJsonSpacer(const CatalogueRow& row, std::string& out) {
    out += ",\"spacer\":";
    AppendJsonString(row.spacer, out);
}

void AppendJsonPsi(const CatalogueRow& row, std::string& out) {
    AppendJsonNumber(true, row.psi, out);
}

void AppendJsonUValues(const CatalogueRow& row, std::string_view psi, std::string& out) {
    const auto key = [&out](std::string_view name) { AppendJsonKey(name, out); };
    key("determined");
    out += row.determined ? "true" : "false";
    key("psi");
    out += psi;
    ShownU shown(row);
    const auto append = [&row](double u, std::string& text) {
        AppendJsonNumber(row.hasU, u, text);
    };
    key("u_br443");
    shown.Append(row.uBr443, out, append);
    key("u_en14351");
    shown.Append(row.uEn14351, out, append);
    key("u_docl");
    shown.Append(row.uDocL, out, append);
    key("method");
    AppendJsonString(MethodWord(row.method), out);
    key("u_shown");
    shown.AppendShown(out, append);
}

void AppendJsonVerdicts(const std::array<std::string, 4>& cells, std::string& out) {
    for (size_t i = 0; i < cells.size(); ++i) {
        AppendJsonKey(kCatalogueVerdictColumns[i], out);
        AppendJsonString(cells[i], out);
    }
    out += "}\n";
}

void AppendJsonFigures(const CatalogueRow& row, std::string& out) {
    const auto key = [&out](std::string_view name) { AppendJsonKey(name, out); };
    key("rating");
    AppendJsonNumber(row.rated, row.rating, out);
    key("band");
    if (row.rated)
        AppendJsonString(row.band, out);
    else
        out += "null";
    key("sel");
    AppendJsonString(row.sel, out);
}

constexpr size_t kBlock = 32;

// Copies `size` bytes from `from` to `to` in whole blocks: the bytes past them are padding or
// other texts read from the kept texts, and written into the room the stage keeps past a line.
// Fixed-size copies compile to a few vector moves, where a call to copy each short text cost
// more than its bytes.
char* CopyBlocks(char* to, const char* from, size_t size) {
    for (size_t at = 0; at < size; at += kBlock)
        std::memcpy(to + at, from + at, kBlock);
    return to + size;
}

}  // namespace

std::optional<CatalogueFormat> CatalogueFormatFor(const std::filesystem::path& file) {
    const std::string ext = ToUpperAnsi(PathToUtf8(file.extension()));
    if (ext == ".CSV")
        return CatalogueFormat::Csv;
    if (ext == ".JSONL")
        return CatalogueFormat::JsonLines;
    return std::nullopt;
}

std::string CatalogueHeader(CatalogueFormat format) {
    if (format == CatalogueFormat::JsonLines)
        return {};
    std::string out;
    for (const std::string_view column : kColumns) {
        out += column;
        out += ',';
    }
    for (size_t i = 0; i < kCatalogueVerdictColumns.size(); ++i)
        out += std::string(kCatalogueVerdictColumns[i]) +
               (i + 1 < kCatalogueVerdictColumns.size() ? "," : "\n");
    return out;
}

CatalogueRowWriter::CatalogueRowWriter(CatalogueFormat format, const RuleInForce& rule)
    : format_(format), verdicts_(rule), slotsPerFigures_(format == CatalogueFormat::Csv ? 1 : 2) {}

size_t CatalogueRowWriter::VerdictIndex(const CatalogueRow& row) {
    const std::array<std::string, 4>& cells = verdicts_.Cells(row);
    for (size_t i = 0; i < verdictParts_.size(); ++i) {
        if (verdictParts_[i].first == &cells)
            return i;
    }
    const Texts::Span text = keptTexts_.Add([&](std::string& out) {
        (format_ == CatalogueFormat::Csv ? AppendCsvVerdicts : AppendJsonVerdicts)(cells, out);
    });
    verdictParts_.emplace_back(&cells, text);
    return verdictParts_.size() - 1;
}

template <typename Make>
CatalogueRowWriter::Texts::Span CatalogueRowWriter::Texts::Add(Make&& make) {
    const size_t offset = bytes_.empty() ? 0 : bytes_.size() - kBlock;
    bytes_.resize(offset);
    make(bytes_);
    const Span span{offset, bytes_.size() - offset};
    bytes_.append(kBlock, '\0');
    return span;
}

void CatalogueRowWriter::NewFrame(const CatalogueRow& row) {
    frameTexts_.Clear();
    pairTexts_.Clear();
    std::fill(pairParts_.begin(), pairParts_.end(), Texts::Span{});
    std::fill(slots_.begin(), slots_.end(), Slot{});
    framePart_ = frameTexts_.Add([&](std::string& text) {
        (format_ == CatalogueFormat::Csv ? AppendCsvFrame : AppendJsonFrame)(row, text);
    });
    frame_ = row.frameSerial;
    framed_ = true;
}

template <typename Fill>
CatalogueRowWriter::Texts::Span CatalogueRowWriter::KeptPart(
    std::vector<std::optional<Texts::Span>>& parts, size_t index, Fill&& fill) {
    if (index >= parts.size())
        parts.resize(index + 1);
    std::optional<Texts::Span>& part = parts[index];
    if (!part)
        part = keptTexts_.Add(fill);
    return *part;
}

CatalogueRowWriter::Texts::Span CatalogueRowWriter::PairPart(const CatalogueRow& row) {
    // Rows of a pair differ only in whether they are determined and have a U.
    const size_t index = size_t{row.pairIndex} * 4 + (row.determined ? 2 : 0) + (row.hasU ? 1 : 0);
    if (index >= pairParts_.size())
        pairParts_.resize(index + 1);
    Texts::Span& pair = pairParts_[index];
    if (pair.size == 0) {
        const bool csv = format_ == CatalogueFormat::Csv;
        const Texts::Span psi = KeptPart(psiParts_, row.pairIndex, [&](std::string& text) {
            (csv ? AppendCsvPsi : AppendJsonPsi)(row, text);
        });
        const std::string_view psiText(keptTexts_.Data() + psi.offset, psi.size);
        pair = pairTexts_.Add([&](std::string& text) {
            (csv ? AppendCsvUValues : AppendJsonUValues)(row, psiText, text);
        });
    }
    return pair;
}

void CatalogueRowWriter::MakeFigures(const CatalogueRow& row, Slot& slot) {
    const bool csv = format_ == CatalogueFormat::Csv;
    const Texts::Span pair = PairPart(row);
    const size_t verdict = VerdictIndex(row);
    char* bytes = slot.bytes;
    std::memcpy(bytes + kPairAt, &pair, sizeof pair);
    const size_t room = slotsPerFigures_ * sizeof(Slot) - kTextAt;
    std::string& text = figuresText_;
    text.clear();
    (csv ? AppendCsvFigures : AppendJsonFigures)(row, text);
    if (text.size() <= room && verdict < kLong) {
        bytes[0] = static_cast<char>(text.size());
        bytes[1] = static_cast<char>(verdict);
        std::memcpy(bytes + kTextAt, text.data(), text.size());
        return;
    }
    const Texts::Span& verdictText = verdictParts_[verdict].second;
    text.append(keptTexts_.Data() + verdictText.offset, verdictText.size);
    const Texts::Span whole = frameTexts_.Add([&](std::string& out) { out += text; });
    bytes[0] = static_cast<char>(kLong);
    std::memcpy(bytes + kTextAt, &whole, sizeof whole);
}

template <typename FillFigures>
void CatalogueRowWriter::Write(const CatalogueRow& row, std::string& out, size_t& at, size_t room,
                               FillFigures&& fillFigures) {
    const bool csv = format_ == CatalogueFormat::Csv;
    if (!framed_ || row.frameSerial != frame_)
        NewFrame(row);
    const Texts::Span glass = KeptPart(glassParts_, row.glassIndex, [&](std::string& text) {
        (csv ? AppendCsvGlass : AppendJsonGlass)(row, text);
    });
    const Texts::Span spacer = KeptPart(spacerParts_, row.spacerIndex, [&](std::string& text) {
        (csv ? AppendCsvSpacer : AppendJsonSpacer)(row, text);
    });
    const size_t firstSlot = size_t{row.figuresIndex} * slotsPerFigures_;
    if (firstSlot + slotsPerFigures_ >= slots_.size())
        slots_.resize(firstSlot + slotsPerFigures_ + 1);  // and one of padding
    Slot& slot = slots_[firstSlot];
    if (slot.bytes[0] == 0) {
        fillFigures();
        MakeFigures(row, slot);
    }

    const char* frameTexts = frameTexts_.Data();
    const char* keptTexts = keptTexts_.Data();
    Texts::Span pair;
    std::memcpy(&pair, slot.bytes + kPairAt, sizeof pair);
    const char* figures = slot.bytes + kTextAt;
    size_t figuresSize = static_cast<unsigned char>(slot.bytes[0]);
    Texts::Span verdict;
    if (figuresSize == kLong) {
        Texts::Span whole;
        std::memcpy(&whole, slot.bytes + kTextAt, sizeof whole);
        figures = frameTexts + whole.offset;
        figuresSize = whole.size;
    } else {
        verdict = verdictParts_[static_cast<unsigned char>(slot.bytes[1])].second;
    }
    const size_t size =
        framePart_.size + glass.size + spacer.size + pair.size + figuresSize + verdict.size;
    if (out.size() < at + size + kBlock)
        out.resize(at + size + kBlock + room);
    char* to = out.data() + at;
    to = CopyBlocks(to, frameTexts + framePart_.offset, framePart_.size);
    to = CopyBlocks(to, keptTexts + glass.offset, glass.size);
    to = CopyBlocks(to, keptTexts + spacer.offset, spacer.size);
    to = CopyBlocks(to, pairTexts_.Data() + pair.offset, pair.size);
    to = CopyBlocks(to, figures, figuresSize);
    CopyBlocks(to, keptTexts + verdict.offset, verdict.size);
    at += size;
}

void CatalogueRowWriter::Append(const CatalogueRow& row, std::string& out) {
    size_t at = out.size();
    Write(row, out, at, 0, [] {});
    out.resize(at);
}

void CatalogueRowWriter::AppendItem(CatalogueRater& rater, uint64_t item, std::string& out) {
    // `out` grows by a block of lines at a time, small enough that the bytes cleared stay in a
    // fast cache until the lines are copied over them.
    constexpr size_t kRoom = 64 * 1024;
    size_t at = out.size();
    // The rater works out a row's figures only for the rows whose texts are not kept yet.
    rater.RateItemIndexes(item, [&](CatalogueRow& row) {
        Write(row, out, at, kRoom, [&] { rater.FillFigures(row); });
    });
    out.resize(at);
}

CatalogueRun RunCatalogue(const CataloguePlan& plan, CatalogueFormat format, int jobs,
                          const std::function<bool(std::string_view text)>& write,
                          const CatalogueProgress& progress) {
    CatalogueRun run;
    const std::string header = CatalogueHeader(format);
    if (!header.empty() && !write(header))
        return run;
    const uint64_t items = plan.ItemCount();
    jobs = static_cast<int>(
        std::max<uint64_t>(1, std::min<uint64_t>(items, static_cast<uint64_t>(std::max(jobs, 1)))));
    std::vector<std::unique_ptr<CatalogueRater>> raters;
    std::vector<CatalogueRowWriter> writers;
    for (int w = 0; w < jobs; ++w) {
        raters.push_back(std::make_unique<CatalogueRater>(plan));
        writers.emplace_back(format, plan.Rule());
    }
    const uint64_t total = plan.RowCount();
    run.finished = RunOrdered(
        items, jobs,
        [&](int worker, uint64_t item, std::string& out) {
            writers[static_cast<size_t>(worker)].AppendItem(*raters[static_cast<size_t>(worker)],
                                                            item, out);
        },
        [&](uint64_t item, std::string& text) {
            if (!write(text))
                return false;
            run.rows += plan.RowsOfItem(item);
            return !progress || progress(run.rows, total);
        });
    return run;
}

CatalogueFileResult WriteCatalogueFile(const std::filesystem::path& file, const CataloguePlan& plan,
                                       CatalogueFormat format, int jobs,
                                       const CatalogueProgress& progress) {
    CatalogueFileResult result;
    auto writer = AtomicFileWriter::Open(file, &result.error);
    if (!writer)
        return result;
    bool failed = false;
    const CatalogueRun run = RunCatalogue(
        plan, format, jobs,
        [&](std::string_view text) {
            failed = !writer->Append(text, &result.error);
            return !failed;
        },
        progress);
    result.rows = run.rows;
    if (!run.finished) {
        result.cancelled = !failed;
        return result;  // the writer's temporary file goes with it
    }
    result.written = writer->Commit(&result.error);
    return result;
}

}  // namespace daz
