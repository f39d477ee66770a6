// The "Windows" tab of the settings panel: the chosen system's code lines, the section diagram
// with its seven number boxes, the three Uf matrices laid out as the form's rule says, "Write Uf",
// "Refresh" and the progress bar of the rebuild. A thin view over the main form's FrameDataForm.
#pragma once

#include <array>
#include <functional>

#include "app/MainForm.h"
#include "gui/settings/FormTab.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace daz::gui {

class FormGridModel;

class FrameDataTab : public FormTab {
    Q_OBJECT
  public:
    FrameDataTab(MainForm& form, Apply apply, QWidget* parent = nullptr);

    void Sync() override;

  private:
    QWidget* BuildDiagram();
    QWidget* BuildMatrices();
    void LayOutMatrices();

    QLabel* systemName_ = nullptr;
    std::array<QLineEdit*, kCodeLineCount> codeLines_{};
    std::array<QLineEdit*, kUfBoxCount> boxes_{};
    std::array<QTableView*, kUfGridCount> grids_{};
    std::array<FormGridModel*, kUfGridCount> models_{};
    QWidget* matrixArea_ = nullptr;
    QPushButton* buttonAdd_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

}  // namespace daz::gui
