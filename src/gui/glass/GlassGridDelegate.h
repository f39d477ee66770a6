// Paints a glass grid cell as the grid shows it: the current row dark blue, even groups light
// yellow, invalid glass in red, the report icon before the specification, the rating as a band
// arrow, group lines; through the shared band-arrow routine on the Qt canvas.
#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <map>
#include <tuple>

#include "output/Canvas.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

class GlassGridModel;

class GlassGridDelegate : public QStyledItemDelegate {
  public:
    GlassGridDelegate(const GlassGridModel& model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    // The report icon drawn on a cell of `fill`, as StretchDraw draws it there, kept per icon
    // and fill (a screen of rows shows the same few).
    const QPixmap& Icon(int icon, Rgb fill, qreal ratio) const;

    const GlassGridModel& model_;
    mutable TextMetricsCache metrics_;
    mutable std::map<std::tuple<int, int, int, int, qreal>, QPixmap> icons_;
};

}  // namespace daz::gui
