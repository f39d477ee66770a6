#include "gui/settings/FormGridModel.h"

#include <QBrush>
#include <QColor>

namespace daz::gui {

FormGridModel::FormGridModel(Source source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {
    rows_ = source_.rows();
    columns_ = source_.columns();
}

void FormGridModel::Refresh() {
    const int rows = source_.rows();
    const int columns = source_.columns();
    if (rows != rows_ || columns != columns_) {
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        endResetModel();
        return;
    }
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

int FormGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int FormGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant FormGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(source_.cell(r, c));
        case Qt::BackgroundRole:
            if (r == 0 || c == 0)
                return QBrush(QColor(240, 240, 240));
            if (source_.selected && source_.selected(r, c))
                return QBrush(QColor(0, 120, 215));
            return {};
        case Qt::ForegroundRole:
            if (r > 0 && c > 0 && source_.selected && source_.selected(r, c))
                return QBrush(Qt::white);
            return {};
        default:
            return {};
    }
}

bool FormGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    source_.setText(index.row(), index.column(), value.toString().toStdString());
    return true;
}

Qt::ItemFlags FormGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (source_.editable && source_.setText && source_.editable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace daz::gui
