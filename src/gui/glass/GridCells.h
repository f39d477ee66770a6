// What the glass grid and the door panel grid share: the look of their table views (rows of 18 px
// or the font's height,
// whole-row selection, no edits) and the start of every cell (filled with its row colour, the
// grid font in its text colour, a clear brush for the text).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <string_view>

#include "output/Canvas.h"
#include "qt/QtCanvas.h"

class QTableView;
class QWidget;

namespace daz::gui {

inline constexpr Rgb kGridSelected{0, 68, 125};
inline constexpr Rgb kGridEvenGroup{255, 255, 198};
// Invalid glass and a failed regulation: a red dark enough for white and the even groups, and a
// light one for the selected row's blue.
inline constexpr Rgb kGridErrorText{192, 0, 0};
inline constexpr Rgb kGridErrorTextSelected{255, 190, 190};

void ConfigureGridView(QTableView* view, const char* objectName, const char* accessibleName);

// A grid row's height: 18 px, or more when the view's font needs it (a larger font setting).
int RowHeight(const QWidget* view);

// The font the cells are drawn in, in `colour`.
inline Font GridCellFont(Rgb colour) {
    return {"Arial", 14, false, colour};
}

// Measures texts as the cells draw them, in the cells' font (not the view's).
class CellTextMeter {
  public:
    CellTextMeter();
    int Width(std::string_view text);
    // A band column's width: the longest band arrow (G) whole.
    int BandColumnWidth();

  private:
    QImage scratch_;
    QPainter painter_;
    QtCanvas canvas_;
};

// Calls draw(canvas, cell) with the canvas at the cell's top-left, the cell filled. `metrics`,
// when given, keeps the text measurements between the cells of a grid.
template <typename Draw>
void PaintGridCell(QPainter* painter, const QRect& r, Rgb fill, Rgb textColour, Draw draw,
                   TextMetricsCache* metrics = nullptr) {
    painter->save();
    painter->translate(r.topLeft());
    QtCanvas canvas(*painter, r.width(), r.height());
    canvas.UseMetricsCache(metrics);
    const RectI cell{0, 0, r.width(), r.height()};
    canvas.SetPen({fill, 1});
    canvas.SetBrush({fill, true});
    canvas.Rectangle(cell);
    canvas.SetFont(GridCellFont(textColour));
    canvas.SetBrush({fill, false});
    draw(canvas, cell);
    painter->restore();
}

}  // namespace daz::gui
