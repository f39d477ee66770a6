// A canvas that records every call, for tests: what was drawn, where, with which pen, brush and
// font. Text is measured with a fixed metric: width = 0.6 x height per character (rounded
// down), height = the font height.
#pragma once

#include <string>
#include <vector>

#include "output/Canvas.h"

namespace daz {

struct DrawCall {
    enum class Kind { Rectangle, Polygon, Line, Text, TextClipped, Picture, FloodFill };
    Kind kind;
    std::vector<PointI> points;  // rectangle: top-left and bottom-right; line: from, to
    RectI clip;                  // TextClipped and Picture: the rectangle
    std::string text;
    Picture picture = Picture::SchemeLabelTemplate;
    Pen pen;
    Brush brush;
    Font font;
};

class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas(int width = 1000, int height = 1000) : width_(width), height_(height) {}

    void SetPen(const Pen& pen) override { pen_ = pen; }
    void SetBrush(const Brush& brush) override { brush_ = brush; }
    void SetFont(const Font& font) override { font_ = font; }
    const Pen& CurrentPen() const override { return pen_; }
    const Brush& CurrentBrush() const override { return brush_; }
    const Font& CurrentFont() const override { return font_; }

    void Rectangle(const RectI& r) override;
    void Polygon(const std::vector<PointI>& points) override;
    void Line(PointI from, PointI to) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextRect(const RectI& clip, int x, int y, std::string_view text) override;
    void StretchDraw(const RectI& target, Picture picture) override;
    void FloodFill(int x, int y) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    const std::vector<DrawCall>& Calls() const { return calls_; }
    // The text calls whose text equals `text`, in order.
    std::vector<const DrawCall*> TextsEqual(std::string_view text) const;
    std::vector<const DrawCall*> OfKind(DrawCall::Kind kind) const;

  private:
    DrawCall Make(DrawCall::Kind kind) const;

    int width_, height_;
    Pen pen_;
    Brush brush_;
    Font font_;
    std::vector<DrawCall> calls_;
};

}  // namespace daz
