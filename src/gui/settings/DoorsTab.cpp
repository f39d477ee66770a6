#include "gui/settings/DoorsTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/settings/FormGridModel.h"
#include "gui/settings/GridViews.h"

namespace daz::gui {

namespace {

// The result boxes in the order of DoorsetResult's texts, with the captions beside them.
struct ResultBox {
    const char* name;
    const char* caption;
    const char* unit;
    std::string DoorsetResult::*text;
};
constexpr ResultBox kResults[] = {
    {"Edit6", "Frame", "%", &DoorsetResult::frame},
    {"Edit7", "Glass", "%", &DoorsetResult::glass},
    {"Edit8", "Edge", "m/m²", &DoorsetResult::edge},
    {"Edit9", "Uf", "W/m²K", &DoorsetResult::meanUf},
    {"Edit10", "Ug", "W/m²K", &DoorsetResult::ug},
    {"Edit11", "Psi", "W/mK", &DoorsetResult::psi},
    {"Edit12", "Ud (BR443)", "W/m²K", &DoorsetResult::ud},
    {"EditDSER", "DSWER", "kWh/m²/Year", &DoorsetResult::dser},
    {"EditDSER1", "Band", "", &DoorsetResult::dserBand},
};

}  // namespace

DoorsTab::DoorsTab(MainForm& form, Apply apply, QWidget* parent)
    : FormTab(form, std::move(apply), parent) {
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();

    FormGridModel::Source source;
    source.rows = [] { return kDoorSectionRows + 1; };
    source.columns = [] { return 3; };
    source.cell = [this](int r, int c) -> std::string {
        if (r == 0)
            return c == 1 ? "Uf" : c == 2 ? "Df" : "";
        if (c == 0)
            return std::to_string(r);
        const DoorSectionGrid& g = form_.product().doorGrid;
        return (c == 1 ? g.uf : g.width)[static_cast<size_t>(r - 1)];
    };
    source.editable = [](int r, int c) { return r >= 1 && c >= 1; };
    source.setText = [this](int r, int c, const std::string& text) {
        apply_(form_.DoorGridEdit(r, c, text));
    };
    model_ = new FormGridModel(std::move(source), this);
    auto* grid = new QTableView(this);
    grid->setObjectName("StringGrid4");
    grid->setModel(model_);
    StyleFixedGrid(grid, 70, 22);
    grid->setColumnWidth(0, 30);
    grid->setFixedSize(30 + 2 * 70 + 4, 22 * (kDoorSectionRows + 1) + 4);
    left->addWidget(grid);

    auto* buttons = new QHBoxLayout();
    const struct {
        const char* caption;
        const char* name;
        FormChanges (MainForm::*handler)();
    } kButtons[] = {{"Get", "Button20", &MainForm::GetDoorData},
                    {"Calc", "Button21", &MainForm::CalculateDoor},
                    {"Save", "Button19", &MainForm::SaveDoorData},
                    {"DrawDSER", "Button22", &MainForm::DrawDoorLabel}};
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        const auto handler = b.handler;
        connect(button, &QPushButton::clicked, this,
                [this, handler] { apply_((form_.*handler)()); });
        buttons->addWidget(button);
    }
    left->addLayout(buttons);
    left->addStretch();
    row->addLayout(left);

    auto* boxes = new QGridLayout();
    for (size_t k = 0; k < results_.size(); ++k) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(kResults[k].name);
        edit->setReadOnly(true);
        boxes->addWidget(new QLabel(kResults[k].caption, this), static_cast<int>(k), 0);
        boxes->addWidget(edit, static_cast<int>(k), 1);
        boxes->addWidget(new QLabel(kResults[k].unit, this), static_cast<int>(k), 2);
        results_[k] = edit;
    }
    lockBox_ = new QLabel(this);
    lockBox_->setObjectName("LabelLockBox");
    boxes->addWidget(lockBox_, static_cast<int>(results_.size()), 0, 1, 3);
    boxes->setRowStretch(static_cast<int>(results_.size()) + 1, 1);
    row->addLayout(boxes);
    row->addStretch();
}

void DoorsTab::Sync() {
    model_->Refresh();
    const DoorsetResult& r = form_.product().doorResult;
    for (size_t k = 0; k < results_.size(); ++k)
        results_[k]->setText(QString::fromStdString(r.*(kResults[k].text)));
    lockBox_->setText(QString::fromStdString(r.lockBox));
}

}  // namespace daz::gui
