// The glass specification dialog on screen: a fixed-size modal dialog, always on top, centred on
// the screen. A view over GlassSpecForm, which it owns; it forwards every event to the form and
// brings its widgets in line with what the handler changed. Its message boxes, PDF picker and
// desktop "open" are replaceable functions, so tests answer them without a real dialog or viewer.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QUrl>
#include <array>
#include <functional>

#include "dialogs/GlassSpecForm.h"

class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace daz::gui {

class Dialogs;

class GlassDialog : public QDialog, private GlassSpecUi {
    Q_OBJECT
  public:
    // `host` is the main window's side (live edit, reselecting its row, saving the record and
    // writing the user glass file); it must outlive the dialog.
    GlassDialog(std::filesystem::path programFolder, const Clock& clock, GlassSpecHost& host,
                Dialogs& dialogs, QWidget* parent = nullptr);

    GlassSpecForm& form() { return form_; }

    // The dialog part of `BtnNewGlass`: fills the dialog for a new glass, or for the main
    // window's current glass, and shows it modally. True when the glass was saved.
    bool ExecAdd();
    bool ExecEdit(const CurrentGlass& current, bool userGlassShown);

    // Brings the widgets in line with the form, then closes when the handler closed it.
    void Apply(const GlassSpecChanges& changes);

    // Esc and the close box.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildGlazing(QVBoxLayout* layout);
    void BuildMakeUp(QVBoxLayout* layout);
    void BuildPerformance(QVBoxLayout* layout);
    void BuildReport(QVBoxLayout* layout);
    void BuildDownload(QVBoxLayout* layout);
    void BuildButtons(QVBoxLayout* layout);
    void SetTabOrder();
    void Connect();
    void Sync(const GlassSpecChanges& changes);
    void SyncBoxes();
    void SyncColours();
    void SyncReport();
    void SyncLink();
    // A pixel place of the make-up row's design at this font.
    int MakeUpPixels(int designed) const;

    // GlassSpecUi
    void ShowMessage(const std::string& caption, const std::string& text, Buttons buttons) override;
    std::optional<std::filesystem::path> ChoosePdf() override;
    bool OpenDocument(const std::filesystem::path& file) override;
    bool OpenAddress(const std::string& address) override;
    void ShowNow() override;

    GlassSpecForm form_;
    Dialogs& dialogs_;
    double makeUpScale_ = 1;
    QRadioButton* doubleGlaze_;
    QRadioButton* tripleGlaze_;
    std::array<QLineEdit*, 5> makeUp_{};
    QLineEdit* description_;
    QLineEdit* supplier_;
    QLineEdit* centrePane_;
    QLineEdit* gValue_;
    QLabel* reportPicture_;
    QLabel* warnPicture_;
    QLabel* reportAdded_;
    QLabel* reportValid_;
    QLabel* reportExpiry_;
    QPushButton* addReport_;
    QPushButton* openReport_;
    QPushButton* validate_;
    QPushButton* invalidate_;
    QLabel* link_;
    QPushButton* save_;
    QPushButton* cancel_;
};

}  // namespace daz::gui
