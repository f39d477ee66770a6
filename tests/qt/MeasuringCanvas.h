// A canvas for the real-font layout tests: it forwards every call to a real canvas and keeps the
// texts it drew with their extents, measured in the font they were drawn with.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "output/Canvas.h"
#include "qt/FontResolver.h"

namespace daz {

// A text as drawn: where, how large in its own font, and the clip it was given (if any).
struct DrawnText {
    std::string text;
    RectI box;  // left, top, left + width, top + height
    bool bold = false;
    bool clipped = false;
    RectI clip;
};

class MeasuringCanvas final : public Canvas {
  public:
    // `renderScale`: where the picture is drawn through a painter scaled by that much (a picture
    // at twice its size, a vector page), each width is also taken as the font draws it at that
    // size, which need not be the scale times the width the canvas measures; the wider counts.
    explicit MeasuringCanvas(Canvas& inner, double renderScale = 0)
        : inner_(inner), renderScale_(renderScale) {}

    void SetPen(const Pen& pen) override { inner_.SetPen(pen); }
    void SetBrush(const Brush& brush) override { inner_.SetBrush(brush); }
    void SetFont(const Font& font) override { inner_.SetFont(font); }
    const Pen& CurrentPen() const override { return inner_.CurrentPen(); }
    const Brush& CurrentBrush() const override { return inner_.CurrentBrush(); }
    const Font& CurrentFont() const override { return inner_.CurrentFont(); }
    void Rectangle(const RectI& r) override {
        rects.push_back(r);
        inner_.Rectangle(r);
    }
    void Polygon(const std::vector<PointI>& points) override { inner_.Polygon(points); }
    void Line(PointI from, PointI to) override { inner_.Line(from, to); }
    void TextOut(int x, int y, std::string_view text) override {
        Keep(x, y, text, false, {});
        inner_.TextOut(x, y, text);
    }
    void TextRect(const RectI& clip, int x, int y, std::string_view text) override {
        Keep(x, y, text, true, clip);
        inner_.TextRect(clip, x, y, text);
    }
    void StretchDraw(const RectI& target, Picture picture) override {
        inner_.StretchDraw(target, picture);
    }
    void FloodFill(int x, int y) override { inner_.FloodFill(x, y); }
    int TextWidth(std::string_view text) override { return inner_.TextWidth(text); }
    int TextHeight(std::string_view text) override { return inner_.TextHeight(text); }
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }

    const DrawnText* Find(std::string_view start) const {
        for (const DrawnText& t : texts) {
            if (t.text.rfind(start, 0) == 0)
                return &t;
        }
        return nullptr;
    }

    std::vector<DrawnText> texts;
    std::vector<RectI> rects;

  private:
    void Keep(int x, int y, std::string_view text, bool clipped, RectI clip) {
        int w = inner_.TextWidth(text);
        const int h = inner_.TextHeight(text);
        if (renderScale_ > 0) {
            QFont font = ResolveFont(CurrentFont());
            font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * renderScale_)));
            const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            const double drawn = QFontMetricsF(font).horizontalAdvance(q) / renderScale_;
            w = std::max(w, static_cast<int>(std::ceil(drawn)));
        }
        texts.push_back(
            {std::string(text), {x, y, x + w, y + h}, CurrentFont().bold, clipped, clip});
    }

    Canvas& inner_;
    double renderScale_;
};

}  // namespace daz
