// The product selection on screen: the type and system lists at the left, and beside them the
// section lists with thumbnails, the options, the U value method, the spacer bar and supplier
// lists, the current glass, the door infill, the product diagram and the hint panels. Emits the
// user's choices; MainWindow passes them to the form and calls Sync with what changed.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/MainForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QListWidget;
class QRadioButton;

namespace daz::gui {

class GlassPanel;
class PanelGrid;
class PictureView;

class ProductPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ProductPanel(const MainForm& form, QWidget* parent = nullptr);

    // The type and system lists, placed by the main window in their own column.
    QWidget* ListsColumn() const { return listsColumn_; }
    GlassPanel* Glass() const { return glassPanel_; }
    PanelGrid* Panels() const { return panelGrid_; }

    void Sync(MainForm& form, const FormChanges& changes);

    // The glass and spacer bar box, which the developer settings panel replaces while open.
    void ShowGlass(bool shown);

  signals:
    void typeChosen(int index);
    void systemChosen(int index);
    void sectionChosen(int list, int index);
    void optionsChosen(bool lowProfileGaskets, bool withFoam);
    void legacyChosen(bool showLegacy);
    void methodChosen(UMethod method);
    void spacerChosen(int index);
    void supplierChosen(int index);
    void infillChosen(Infill infill);
    void hintConfirmed(int panel);
    void hintRequested(int panel);

  private:
    QWidget* BuildLists();
    QWidget* BuildSections();
    QWidget* BuildGlass(const MainForm& form);
    QFrame* BuildHint(int panel, const QString& title, const QString& text);
    void SyncLists(MainForm& form);
    void SyncResults(MainForm& form);

    QWidget* listsColumn_;
    QWidget* glassBox_ = nullptr;
    QListWidget* types_;
    QListWidget* systems_;
    // The items the two lists were last filled with.
    std::vector<std::string> shownTypes_;
    std::vector<std::string> shownSystems_;
    QCheckBox* legacy_;
    std::array<QLabel*, 4> sectionCaptions_{};
    std::array<QComboBox*, 4> sections_{};
    QCheckBox* lowProfile_;
    QCheckBox* foam_;
    QButtonGroup* method_;
    QRadioButton* en14351_;
    QComboBox* spacers_;
    QLabel* spacerBox_;
    QComboBox* suppliers_;
    QLabel* glass_;
    GlassPanel* glassPanel_;
    PanelGrid* panelGrid_;
    QGridLayout* glassLayout_ = nullptr;
    QWidget* infillPanel_;
    QButtonGroup* infill_;
    PictureView* diagram_;
    // What the diagram was last drawn from; the drawing fitted into the panel.
    std::vector<double> diagramDrawnFrom_;
    template <typename Draw>
    void DrawDiagram(const Draw& draw, qreal ratio);
    QLabel* result_;
    QFrame* hint45_;
    QFrame* hint44_;
    QFrame* hint61_;
};

}  // namespace daz::gui
