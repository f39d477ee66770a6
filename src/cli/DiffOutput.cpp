#include "cli/DiffOutput.h"

#include "app/DiffExport.h"

namespace daz::cli {

namespace {

void WriteFiguresJson(JsonWriter& j, const DiffFigures& f) {
    j.BeginObject();
    const auto textOrNull = [&j](const std::string& text) {
        if (text.empty())
            j.Null();
        else
            j.String(text);
    };
    j.Key("rating");
    textOrNull(f.rating);
    j.Key("band");
    textOrNull(f.band);
    j.Key("u_shown");
    textOrNull(f.u);
    j.Key("sel");
    j.String(f.sel);
    j.Key("verdict");
    j.String(f.verdict);
    j.EndObject();
}

}  // namespace

void WriteDiffText(std::ostream& out, const DatasetDiffList& list, bool products) {
    out << DiffSummaryText(list.diff.summary);
    if (products)
        for (const ChangedProduct& p : list.changed)
            out << ChangedProductText(p) << "\n";
    for (const OneSideProducts& e : list.diff.oneSide)
        out << OneSideText(e) << "\n";
}

void WriteDiffSummaryJson(JsonWriter& j, const DiffSummary& s) {
    j.Key("compared").Integer(static_cast<long long>(s.compared));
    j.Key("changed").Integer(static_cast<long long>(s.changed));
    j.Key("band_changed").Integer(static_cast<long long>(s.bandChanged));
    j.Key("better").Integer(static_cast<long long>(s.better));
    j.Key("worse").Integer(static_cast<long long>(s.worse));
    j.Key("lost_sel").Integer(static_cast<long long>(s.lostSel));
    j.Key("lost_pass").Integer(static_cast<long long>(s.lostPass));
    j.Key("removed").Integer(static_cast<long long>(s.removed));
    j.Key("added").Integer(static_cast<long long>(s.added));
}

void WriteDiffJson(std::ostream& out, const DatasetDiffList& list, bool products) {
    JsonWriter j(out);
    j.BeginObject();
    j.Key("summary").BeginObject();
    WriteDiffSummaryJson(j, list.diff.summary);
    j.EndObject();
    if (products) {
        j.Key("changed").BeginArray();
        for (const ChangedProduct& p : list.changed) {
            j.BeginObject();
            j.Key("type").String(p.type);
            j.Key("system").String(p.system);
            j.Key("sections").BeginArray();
            for (const std::string& s : p.sections)
                j.String(s);
            j.EndArray();
            j.Key("glass").String(p.glass);
            j.Key("supplier").String(p.supplier);
            j.Key("spacer").String(p.spacer);
            j.Key("band_move").String(BandMoveWord(p.band));
            j.Key("before");
            WriteFiguresJson(j, p.before);
            j.Key("after");
            WriteFiguresJson(j, p.after);
            j.Key("inputs").BeginArray();
            for (unsigned bit = 1; bit <= kDiffSelLine; bit <<= 1)
                if (p.inputs & bit)
                    j.String(DiffInputText(bit));
            j.EndArray();
            j.EndObject();
        }
        j.EndArray();
    }
    j.Key("one_side").BeginArray();
    for (const OneSideProducts& e : list.diff.oneSide) {
        j.BeginObject();
        j.Key("side").String(OneSideWord(e.side));
        j.Key("what").String(OneSideWhatWord(e.what));
        j.Key("type").String(e.type);
        j.Key("system").String(e.system);
        if (e.what == OneSideProducts::What::Sections) {
            j.Key("sections").BeginArray();
            for (const std::string& s : e.sections)
                j.String(s);
            j.EndArray();
        }
        if (e.what == OneSideProducts::What::Glass) {
            j.Key("glass").String(e.glass);
            j.Key("supplier").String(e.supplier);
        }
        if (e.what == OneSideProducts::What::Spacer)
            j.Key("spacer").String(e.spacer);
        j.Key("products").Integer(static_cast<long long>(e.products));
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
    j.Finish();
}

}  // namespace daz::cli
