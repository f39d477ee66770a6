// The drawing surface the labels, the report and the printed pages are drawn on. Coordinates are
// whole device units (pixels of a picture, dots of a page) computed by the drawing routines,
// which truncate toward zero themselves. A font height is the character cell height (ascent plus
// descent) in those units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace daz {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kNavy{0, 0, 128};

struct PointI {
    int x = 0, y = 0;
    friend bool operator==(const PointI&, const PointI&) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct RectI {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const RectI&, const RectI&) = default;
};

struct Pen {
    Rgb colour = kBlack;
    int width = 1;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// A clear brush fills nothing and draws text with a transparent background; a solid brush
// fills shapes and the background of text.
struct Brush {
    Rgb colour = kWhite;
    bool solid = true;
    friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
    std::string family = "Arial";  // "Arial" or "Arial Black"
    int height = 13;               // cell height in device units
    bool bold = false;
    Rgb colour = kBlack;
    friend bool operator==(const Font&, const Font&) = default;
};

// Pictures the program draws, from its own artwork.
enum class Picture {
    SchemeLabelTemplate,  // 338 x 475
    ReportLogo,
    IconPdf,      // 16 x 16
    IconWarning,  // 16 x 16
    IconInvalid,  // 16 x 16
    // The manufacturer's own logo where the user chose one; nothing is drawn without one.
    ManufacturerLogo,
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual const Pen& CurrentPen() const = 0;
    virtual const Brush& CurrentBrush() const = 0;
    virtual const Font& CurrentFont() const = 0;

    // Filled with the brush, outlined with the pen.
    virtual void Rectangle(const RectI& r) = 0;
    virtual void Polygon(const std::vector<PointI>& points) = 0;
    virtual void Line(PointI from, PointI to) = 0;
    // Text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Text at (x, y), clipped to `clip`.
    virtual void TextRect(const RectI& clip, int x, int y, std::string_view text) = 0;
    virtual void StretchDraw(const RectI& target, Picture picture) = 0;
    // Fills the region of pixels of the colour at (x, y) that touch it with the brush colour.
    virtual void FloodFill(int x, int y) = 0;

    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;

    // The drawable size in device units.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace daz
