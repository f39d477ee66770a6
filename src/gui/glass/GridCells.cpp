#include "gui/glass/GridCells.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>
#include <algorithm>

#include "output/Diagrams.h"

namespace daz::gui {

namespace {

// The grids' scroll bars in the application's style, the groove of a Fusion bar kept as a
// picture. Fusion fills the whole bar with a gradient and draws its edges as lines the bar's
// height; Qt's raster engine hands a fill that high to its thread pool and waits for it, so each
// frame of a scroll would wait for other threads, a long wait on a busy machine. The groove
// depends on the bar's size, state and palette only, so it is drawn once for them and then
// copied; the handle and the arrows, small, are drawn as before.
class GridScrollBarStyle : public QProxyStyle {
  public:
    explicit GridScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || bar == nullptr || !(bar->subControls & SC_ScrollBarGroove) ||
            option->rect.isEmpty() || !CachesGroove(option, widget)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const GrooveKey key{option->rect.size(),    bar->orientation,           option->state,
                            bar->activeSubControls, option->palette.cacheKey(), ratio};
        if (!(key == grooveKey_) || groove_.isNull()) {
            QStyleOptionSlider grooveOnly = *bar;
            grooveOnly.rect = QRect(QPoint(0, 0), option->rect.size());
            grooveOnly.subControls = SC_ScrollBarGroove;
            QPixmap picture(option->rect.size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            QProxyStyle::drawComplexControl(control, &grooveOnly, &p, widget);
            p.end();
            groove_ = picture;
            grooveKey_ = key;
        }
        // Copied as it is: without smoothing, which would send even an unscaled copy the slow
        // way (the widget painter has it on).
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(option->rect.topLeft(), groove_);
        painter->restore();
        QStyleOptionSlider rest = *bar;
        rest.subControls &= ~SC_ScrollBarGroove;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

  private:
    struct GrooveKey {
        QSize size;
        Qt::Orientation orientation = Qt::Vertical;
        State state;
        SubControls active;
        qint64 palette = 0;
        qreal ratio = 0;
        bool operator==(const GrooveKey& o) const {
            return size == o.size && orientation == o.orientation && state == o.state &&
                   active == o.active && palette == o.palette && ratio == o.ratio;
        }
    };

    // Fusion's groove, the whole bar and opaque, is what is known to be drawn this way; a bar
    // that shows only while in use (transient) is left alone.
    bool CachesGroove(const QStyleOption* option, const QWidget* widget) const {
        return baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0 &&
               !baseStyle()->styleHint(SH_ScrollBar_Transient, option, widget);
    }

    mutable QPixmap groove_;
    mutable GrooveKey grooveKey_;
};

}  // namespace

void ConfigureGridView(QTableView* view, const char* objectName, const char* accessibleName) {
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    // Tab and Shift+Tab leave the grid for the next control; the arrow keys move inside it. A
    // Tab walking the cells would choose the next row's glass, and so change the product, at
    // every row's end.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(RowHeight(view));
    // The scroll bars are opaque, so that moving one does not paint the grid's frame and group
    // box behind it again, each in the grid's own style above (one per bar: a groove each).
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
        bar->setAutoFillBackground(true);
        auto* style = new GridScrollBarStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(view);  // created after the bars, so deleted after them
        bar->setStyle(style);
    }
}

CellTextMeter::CellTextMeter()
    : scratch_(1, 1, QImage::Format_RGB32), painter_(&scratch_), canvas_(painter_, 1, 1) {
    canvas_.SetFont(GridCellFont(kBlack));
}

int CellTextMeter::Width(std::string_view text) {
    return canvas_.TextWidth(text);
}

int CellTextMeter::BandColumnWidth() {
    // A pixel more for the text's rounding at a fractional scale.
    return BandArrowsWidth(Width("A++")) + 1;
}

int RowHeight(const QWidget* view) {
    return std::max(18, view->fontMetrics().height() + 4);
}

}  // namespace daz::gui
