// The dark blue menu bar across the top of the main window: the logo, the screen entries side by
// side, and "?" (and "Settings" in developer mode) as squares at the right. The entry under the
// mouse and the current screen's entry are highlighted.
#pragma once

#include <QWidget>

#include "app/Screens.h"

namespace daz::gui {

class TopMenu : public QWidget {
    Q_OBJECT
  public:
    explicit TopMenu(Screens& screens, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {800, kHeight}; }

    // The rectangle of entry `i`.
    QRect EntryRect(int i) const;

    static constexpr int kHeight = 69;

  signals:
    void entryClicked(int entry);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int EntryAt(QPoint p) const;

    Screens& screens_;
};

}  // namespace daz::gui
