// The "Doors" tab of the settings panel: the section pairs grid (`StringGrid4`), "Get", "Calc",
// "Save" and "DrawDSER", the result boxes and the lock box note. A thin view over the main
// form's doorset handlers.
#pragma once

#include <array>
#include <functional>

#include "app/MainForm.h"
#include "gui/settings/FormTab.h"

class QLabel;
class QLineEdit;

namespace daz::gui {

class FormGridModel;

class DoorsTab : public FormTab {
    Q_OBJECT
  public:
    DoorsTab(MainForm& form, Apply apply, QWidget* parent = nullptr);

    void Sync() override;

  private:
    FormGridModel* model_ = nullptr;
    std::array<QLineEdit*, 9> results_{};
    QLabel* lockBox_ = nullptr;
};

}  // namespace daz::gui
