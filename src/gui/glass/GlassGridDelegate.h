// Paints a glass grid cell as the grid shows it: the current row dark blue, even groups light
// yellow, invalid glass in red, the report icon before the specification, the rating as a band
// arrow, group lines; through the shared band-arrow routine on the Qt canvas.
#pragma once

#include <QStyledItemDelegate>

namespace daz::gui {

class GlassGridModel;

class GlassGridDelegate : public QStyledItemDelegate {
  public:
    GlassGridDelegate(const GlassGridModel& model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    const GlassGridModel& model_;
};

}  // namespace daz::gui
