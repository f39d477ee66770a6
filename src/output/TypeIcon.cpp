#include "output/TypeIcon.h"

namespace daz {

namespace {

struct IconShape {
    int width, height, offset, leaves;
    bool stacked;  // leaves one above the other
};

IconShape ShapeOf(std::string_view type) {
    if (type == "Casement" || type == "Tilt Turn" || type == "Top Swing")
        return {14, 14, 7, 2, false};
    if (type == "Vertical Slider")
        return {14, 14, 7, 2, true};
    if (type == "Hinge Door Single")
        return {10, 20, 9, 1, false};
    if (type == "BiFold")
        return {24, 20, 2, 3, false};
    return {20, 20, 5, 2, false};
}

void Outline(Canvas& canvas, int left, int top, int right, int bottom) {
    canvas.Line({left, top}, {right, top});
    canvas.Line({right, top}, {right, bottom});
    canvas.Line({right, bottom}, {left, bottom});
    canvas.Line({left, bottom}, {left, top});
}

}  // namespace

void DrawTypeIcon(Canvas& canvas, std::string_view typeName, int x, int y) {
    const IconShape s = ShapeOf(typeName);
    const int left = x + s.offset;
    const int top = y + 5;
    Outline(canvas, left, top, left + s.width, top + s.height);
    for (int i = 0; i < s.leaves; ++i) {
        if (s.stacked) {
            // A sliding sash: the dividing rail, and a short arrow stroke up or down.
            const int leafTop = top + i * s.height / s.leaves;
            const int leafBottom = top + (i + 1) * s.height / s.leaves;
            if (i > 0)
                canvas.Line({left, leafTop}, {left + s.width, leafTop});
            const int mid = left + s.width / 2;
            canvas.Line({mid, leafTop + 2}, {mid, leafBottom - 2});
            continue;
        }
        const int leafLeft = left + i * s.width / s.leaves;
        const int leafRight = left + (i + 1) * s.width / s.leaves;
        if (i > 0)
            canvas.Line({leafLeft, top}, {leafLeft, top + s.height});
        // The opening strokes: from the hinge side's corners to the middle of the lock side.
        const bool hingeLeft = i % 2 == 0;
        const int hinge = hingeLeft ? leafLeft : leafRight;
        const int lock = hingeLeft ? leafRight : leafLeft;
        const int midY = top + s.height / 2;
        canvas.Line({lock, top}, {hinge, midY});
        canvas.Line({hinge, midY}, {lock, top + s.height});
    }
}

}  // namespace daz
