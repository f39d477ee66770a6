// The "Calculation" tab of the settings panel: the frame records grid (`DrawGrid1`), edited in
// place, and the keys and lines the section lookup found for the four combinations.
#pragma once

#include <array>
#include <functional>

#include "app/MainForm.h"
#include "gui/settings/FormTab.h"

class QLineEdit;
class QTableView;

namespace daz::gui {

class FormGridModel;

class CalcGridTab : public FormTab {
    Q_OBJECT
  public:
    CalcGridTab(MainForm& form, Apply apply, QWidget* parent = nullptr);

    void Sync() override;

  private:
    FormGridModel* model_ = nullptr;
    std::array<QLineEdit*, 4> keys_{};   // `Edit1`, `Edit2`, `Edit3`, `Edit5`
    std::array<QLineEdit*, 4> lines_{};  // `Edit1A` .. `Edit4A`
};

}  // namespace daz::gui
