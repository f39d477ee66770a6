#include "output/TextFit.h"

#include <algorithm>

namespace daz {

namespace {

template <typename Fits>
int ShrinkUntil(Canvas& canvas, int smallest, const Fits& fits) {
    Font font = canvas.CurrentFont();
    smallest = std::max(1, smallest);
    while (font.height > smallest && !fits()) {
        --font.height;
        canvas.SetFont(font);
    }
    return font.height;
}

}  // namespace

int ShrinkFontToFit(Canvas& canvas, const std::vector<std::string>& lines, int maxWidth,
                    int smallest, int maxHeight) {
    return ShrinkUntil(canvas, smallest, [&] {
        // Compared as wide numbers: the product must not overflow for a huge list.
        if (static_cast<long long>(lines.size()) * canvas.TextHeight("A") > maxHeight)
            return false;
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return canvas.TextWidth(line) <= maxWidth;
        });
    });
}

int ShrinkFontToFit(Canvas& canvas, std::string_view text, int maxWidth, int smallest) {
    return ShrinkUntil(canvas, smallest, [&] { return canvas.TextWidth(text) <= maxWidth; });
}

}  // namespace daz
