#include "gui/glass/GlassGridModel.h"

namespace daz::gui {

GlassGridModel::GlassGridModel(const MainForm& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {}

int GlassGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GlassGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant GlassGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_)
        return {};
    if (role == Qt::ToolTipRole && index.column() == Regs)
        return QStringLiteral("Building regulations in force: pass or fail with this glass");
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const std::string& text = CellText(index);
        // The two text columns may be cut: their tips say them whole.
        if (role == Qt::ToolTipRole && index.column() != Specification &&
            index.column() != Supplier)
            return {};
        if (role == Qt::ToolTipRole && index.column() == Specification) {
            const std::string due = ReportDueTip(index.row());
            return QString::fromStdString(due.empty() ? text : text + "\n" + due);
        }
        return QString::fromStdString(text);
    }
    if (role == kLookRole)
        return index.row();
    // The icon before the specification, told in words.
    if (role == Qt::AccessibleDescriptionRole && index.column() == Specification) {
        const auto row = static_cast<size_t>(index.row());
        if (row >= form_.glass().grid().looks.size())
            return {};
        const std::string dueText = ReportDueTip(index.row());
        const QString due = dueText.empty() ? QString() : QString::fromStdString(". " + dueText);
        switch (form_.glass().grid().looks[row].icon) {
            case ReportIcon::Pdf:
                return QStringLiteral("Test report available") + due;
            case ReportIcon::Warning:
                return QStringLiteral("Warning: no test report found") + due;
            case ReportIcon::Invalid:
                return QStringLiteral("Error: the glass line is not valid") + due;
        }
    }
    return {};
}

std::string GlassGridModel::ReportDueTip(int row) const {
    const auto line = static_cast<size_t>(row);
    if (line >= form_.glass().grid().looks.size())
        return {};
    const GlassRowLook& look = form_.glass().grid().looks[line];
    return look.reportDueText;
}

const std::string& GlassGridModel::CellText(const QModelIndex& index) const {
    static const std::string none;
    if (!index.isValid() || index.row() >= rows_)
        return none;
    const auto row = static_cast<size_t>(index.row());
    if (index.column() == Regs)
        return verdicts_.At(row);
    return form_.glass().grid().Cell(row, index.column());
}

QVariant GlassGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::ToolTipRole)
        return HeaderTip(section);
    if (role != Qt::DisplayRole)
        return {};
    if (section == Regs)
        return QStringLiteral("Regs");
    std::string text = form_.glass().grid().header[static_cast<size_t>(section)];
    // Two lines, as the U value's caption has: the column stays narrow and its caption whole.
    if (section == CentrePane && text == "Centre Pane")
        text = "Centre\nPane";
    // The column shows the U value of the chosen method: its caption says which.
    if (section == UValue)
        text += "\n(" + std::string(ShownUMethodName(form_.calc().State())) + ")";
    return QString::fromStdString(text);
}

QString GlassGridModel::HeaderTip(int section) const {
    // What each column holds, whole where a narrow column cuts its caption.
    const QString click = tr("\nClick to sort by it; click again to reverse the order.");
    switch (static_cast<Column>(section)) {
        case Thk:
            return tr("Thickness of the glass unit, mm") + click;
        case Specification:
            return tr("The glass unit's make-up. The icon: its test report, a warning when none "
                      "was found, or an error for a line that is not valid") +
                   click;
        case Supplier:
            return tr("The glass supplier") + click;
        case CentrePane:
            return tr("Centre-pane U value of the glass, Ug, W/m²K") + click;
        case GValue:
            return tr("Total solar energy transmittance of the glass, g") + click;
        case Psi:
            return tr("Linear thermal transmittance of the glass edge with the chosen spacer bar, "
                      "psi, W/mK") +
                   click;
        case Rating:
            return tr("The product's rating and band with this glass") + click;
        case UValue:
            return tr("U value of the product with this glass, W/m²K. The asterisk: by the method "
                      "chosen, now %1")
                       .arg(QString::fromStdString(
                           std::string(ShownUMethodName(form_.calc().State())))) +
                   click;
        case Sel:
            return tr("The scheme label number of the system and band");
        case Regs:
            return tr("Building regulations in force: pass or fail with this glass");
    }
    return {};
}

void GlassGridModel::Refresh(bool listChanged) {
    const int rows = static_cast<int>(form_.glass().grid().workingLines.size());
    if (listChanged || rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

}  // namespace daz::gui
