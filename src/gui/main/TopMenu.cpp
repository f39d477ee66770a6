#include "gui/main/TopMenu.h"

#include <QMouseEvent>
#include <QPainter>

namespace daz::gui {

namespace {
const QColor kIdle(0, 68, 125);
const QColor kHighlight(172, 193, 212);
constexpr int kLogoWidth = 160;
constexpr int kEntryWidth = 158;
}  // namespace

TopMenu::TopMenu(Screens& screens, QWidget* parent) : QWidget(parent), screens_(screens) {
    setMouseTracking(true);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TopMenu::EntryRect(int i) const {
    const int count = static_cast<int>(screens_.menu.size());
    if (i < 4)
        return {kLogoWidth + i * kEntryWidth, 0, kEntryWidth, kHeight};
    // "?" and "Settings": squares aligned to the right edge, in menu order.
    const int fromRight = count - i;
    return {width() - fromRight * kHeight, 0, kHeight, kHeight};
}

int TopMenu::EntryAt(QPoint p) const {
    for (int i = 0; i < static_cast<int>(screens_.menu.size()); ++i) {
        if (EntryRect(i).contains(p))
            return i;
    }
    return -1;
}

void TopMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kIdle);
    QFont logo = font();
    logo.setPointSize(22);
    logo.setBold(true);
    painter.setFont(logo);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kLogoWidth, kHeight), Qt::AlignCenter, "DAZ");

    QFont entryFont = font();
    entryFont.setPointSize(11);
    painter.setFont(entryFont);
    for (int i = 0; i < static_cast<int>(screens_.menu.size()); ++i) {
        const QRect r = EntryRect(i);
        const bool lit = screens_.MenuHighlighted(i);
        painter.fillRect(r, lit ? kHighlight : kIdle);
        painter.setPen(lit ? kIdle : QColor(Qt::white));
        painter.drawText(r, Qt::AlignCenter,
                         QString::fromStdString(screens_.menu[static_cast<size_t>(i)]));
    }
}

void TopMenu::mouseMoveEvent(QMouseEvent* event) {
    const int entry = EntryAt(event->position().toPoint());
    if (entry != screens_.hoverEntry) {
        screens_.hoverEntry = entry;
        update();
    }
}

void TopMenu::leaveEvent(QEvent*) {
    screens_.hoverEntry = -1;
    update();
}

void TopMenu::mousePressEvent(QMouseEvent* event) {
    const int entry = EntryAt(event->position().toPoint());
    if (entry >= 0 && event->button() == Qt::LeftButton)
        emit entryClicked(entry);
}

}  // namespace daz::gui
