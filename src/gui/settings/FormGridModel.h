// A table model over a form's grid: the form gives the size, each cell's text and, for editable
// cells, what an edit does. Row 0 and column 0 are the grid's fixed cells (captions and codes),
// shown greyed; the views hide Qt's own headers. Used by the Uf matrices, the calculation grid
// and the doors grid of the settings panel.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>

namespace daz::gui {

class FormGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Source {
        std::function<int()> rows;
        std::function<int()> columns;
        std::function<std::string(int row, int column)> cell;
        std::function<bool(int row, int column)> editable;  // none: read-only
        std::function<void(int row, int column, const std::string& text)> setText;
        std::function<bool(int row, int column)> selected;  // the form's selected cell
    };

    explicit FormGridModel(Source source, QObject* parent = nullptr);

    // After the form changed: a new size resets the model, otherwise every cell is repainted.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    Source source_;
    int rows_ = 0, columns_ = 0;
};

}  // namespace daz::gui
