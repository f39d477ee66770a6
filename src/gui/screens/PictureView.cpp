#include "gui/screens/PictureView.h"

#include <QPainter>

namespace daz::gui {

PictureView::PictureView(int narrowLeft, QWidget* parent)
    : QWidget(parent), narrowLeft_(narrowLeft) {}

void PictureView::SetImage(QImage image) {
    image_ = std::move(image);
    updateGeometry();
    update();
}

QSize PictureView::sizeHint() const {
    return image_.size() + QSize(2 * narrowLeft_, 2 * narrowLeft_);
}

QSize PictureView::minimumSizeHint() const {
    return sizeHint();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    const int left =
        width() > image_.width() + 2 * narrowLeft_ ? (width() - image_.width()) / 2 : narrowLeft_;
    painter.drawImage(left, narrowLeft_, image_);
}

}  // namespace daz::gui
