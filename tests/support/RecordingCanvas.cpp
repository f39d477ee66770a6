#include "support/RecordingCanvas.h"

namespace daz {

namespace {
// Characters of UTF-8 text (continuation bytes do not count).
int CharCount(std::string_view text) {
    int n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
}  // namespace

DrawCall RecordingCanvas::Make(DrawCall::Kind kind) const {
    DrawCall call{kind, {}, {}, {}, Picture::SchemeLabelTemplate, pen_, brush_, font_};
    return call;
}

void RecordingCanvas::Rectangle(const RectI& r) {
    DrawCall c = Make(DrawCall::Kind::Rectangle);
    c.points = {{r.left, r.top}, {r.right, r.bottom}};
    calls_.push_back(std::move(c));
}

void RecordingCanvas::Polygon(const std::vector<PointI>& points) {
    DrawCall c = Make(DrawCall::Kind::Polygon);
    c.points = points;
    calls_.push_back(std::move(c));
}

void RecordingCanvas::Line(PointI from, PointI to) {
    DrawCall c = Make(DrawCall::Kind::Line);
    c.points = {from, to};
    calls_.push_back(std::move(c));
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    DrawCall c = Make(DrawCall::Kind::Text);
    c.points = {{x, y}};
    c.text = std::string(text);
    calls_.push_back(std::move(c));
}

void RecordingCanvas::TextRect(const RectI& clip, int x, int y, std::string_view text) {
    DrawCall c = Make(DrawCall::Kind::TextClipped);
    c.points = {{x, y}};
    c.clip = clip;
    c.text = std::string(text);
    calls_.push_back(std::move(c));
}

void RecordingCanvas::StretchDraw(const RectI& target, Picture picture) {
    DrawCall c = Make(DrawCall::Kind::Picture);
    c.clip = target;
    c.picture = picture;
    calls_.push_back(std::move(c));
}

void RecordingCanvas::FloodFill(int x, int y) {
    DrawCall c = Make(DrawCall::Kind::FloodFill);
    c.points = {{x, y}};
    calls_.push_back(std::move(c));
}

int RecordingCanvas::TextWidth(std::string_view text) {
    return CharCount(text) * font_.height * 6 / 10;
}

int RecordingCanvas::TextHeight(std::string_view) {
    return font_.height;
}

std::vector<const DrawCall*> RecordingCanvas::TextsEqual(std::string_view text) const {
    std::vector<const DrawCall*> out;
    for (const auto& c : calls_) {
        if ((c.kind == DrawCall::Kind::Text || c.kind == DrawCall::Kind::TextClipped) &&
            c.text == text)
            out.push_back(&c);
    }
    return out;
}

std::vector<const DrawCall*> RecordingCanvas::OfKind(DrawCall::Kind kind) const {
    std::vector<const DrawCall*> out;
    for (const auto& c : calls_) {
        if (c.kind == kind)
            out.push_back(&c);
    }
    return out;
}

}  // namespace daz
