#include "qt/Artwork.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <memory>
#include <mutex>

namespace daz {

namespace {

struct ArtworkFile {
    const char* path;
    QSize size;
};

ArtworkFile FileOf(Picture picture) {
    switch (picture) {
        case Picture::SchemeLabelTemplate:
            return {":/artwork/scheme-label-template.svg", {338, 475}};
        case Picture::ReportLogo:
            return {":/artwork/report-logo.svg", {240, 120}};
        case Picture::IconPdf:
            return {":/artwork/icon-pdf.svg", {16, 16}};
        case Picture::IconWarning:
            return {":/artwork/icon-warning.svg", {16, 16}};
        case Picture::IconInvalid:
            return {":/artwork/icon-invalid.svg", {16, 16}};
    }
    return {":/artwork/icon-invalid.svg", {16, 16}};
}

constexpr std::size_t kPictureCount = 5;

// One parsed renderer per picture, loaded on first use. QSvgRenderer::render is not
// re-entrant, so drawing holds the lock too.
std::mutex& RendererMutex() {
    static std::mutex mutex;
    return mutex;
}

QSvgRenderer& RendererOf(Picture picture) {
    static std::array<std::unique_ptr<QSvgRenderer>, kPictureCount> renderers;
    auto& slot = renderers.at(static_cast<std::size_t>(picture));
    if (!slot) {
        slot = std::make_unique<QSvgRenderer>(QString::fromLatin1(FileOf(picture).path));
        slot->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *slot;
}

}  // namespace

QSize PictureSize(Picture picture) {
    return FileOf(picture).size;
}

void DrawPicture(QPainter& painter, const QRectF& target, Picture picture) {
    if (target.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    {
        std::lock_guard lock(RendererMutex());
        RendererOf(picture).render(&painter, target);
    }
    painter.restore();
}

QImage RenderPicture(Picture picture, QSize size) {
    if (size.isEmpty()) {
        size = PictureSize(picture);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)), picture);
    painter.end();
    return image;
}

}  // namespace daz
