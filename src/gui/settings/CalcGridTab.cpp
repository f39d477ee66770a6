#include "gui/settings/CalcGridTab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/settings/FormGridModel.h"
#include "gui/settings/GridViews.h"

namespace daz::gui {

CalcGridTab::CalcGridTab(MainForm& form, Apply apply, QWidget* parent)
    : FormTab(form, std::move(apply), parent) {
    auto* column = new QVBoxLayout(this);
    FormGridModel::Source source;
    source.rows = [this] { return form_.developer().calcGrid().rowCount; };
    source.columns = [] { return CalcGridForm::kColumnCount; };
    source.cell = [this](int r, int c) {
        return form_.developer().calcGrid().Cell(form_.calc().State(), r, c);
    };
    source.editable = [this](int r, int c) { return form_.developer().calcGrid().Editable(r, c); };
    // Applied after the edit has finished: the recalculation repaints the whole grid.
    source.setText = [this](int r, int c, const std::string& text) {
        apply_(form_.CalcGridEdit(r, c, text));
    };
    model_ = new FormGridModel(std::move(source), this);
    auto* view = new QTableView(this);
    view->setObjectName("DrawGrid1");
    view->setModel(model_);
    StyleFixedGrid(view, 74, 20);
    view->setColumnWidth(0, 16);
    view->setColumnWidth(1, 100);
    view->setMinimumHeight(20 * 10 + 6);
    column->addWidget(view);

    const char* captions[4] = {"OF+BD", "OF+VF+BD", "B+TM+VF+BD", "B+VF+TM+VF+B"};
    const char* keyNames[4] = {"Edit1", "Edit2", "Edit3", "Edit5"};
    const char* lineNames[4] = {"Edit1A", "Edit2A", "Edit3A", "Edit4A"};
    auto* boxes = new QGridLayout();
    for (int k = 0; k < 4; ++k) {
        auto* key = new QLineEdit(this);
        auto* line = new QLineEdit(this);
        key->setObjectName(keyNames[k]);
        line->setObjectName(lineNames[k]);
        key->setReadOnly(true);
        line->setReadOnly(true);
        boxes->addWidget(new QLabel(captions[k], this), k, 0);
        boxes->addWidget(key, k, 1);
        boxes->addWidget(line, k, 2);
        keys_[static_cast<size_t>(k)] = key;
        lines_[static_cast<size_t>(k)] = line;
    }
    column->addLayout(boxes);
    column->addStretch();
}

void CalcGridTab::Sync() {
    model_->Refresh();
    const SectionLookupResult& lookup = form_.product().lookup;
    for (size_t k = 0; k < 4; ++k) {
        keys_[k]->setText(QString::fromStdString(lookup.keys[k]));
        lines_[k]->setText(QString::fromStdString(lookup.lines[k]));
    }
}

}  // namespace daz::gui
