#include "qt/FontResolver.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

namespace daz {

namespace {

// The reference size the em-to-cell ratio is measured at: large enough that rounding of the
// metrics does not matter.
constexpr int kReferencePixelSize = 200;

QFont BaseFont(const Font& font) {
    QFont qfont;
    if (font.family == "Arial Black") {
        // No metric twin exists on most free systems; a heavy weight of a plain sans serif
        // comes closest in look.
        qfont.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("DejaVu Sans")});
        qfont.setWeight(QFont::Black);
    } else {
        static const bool hasArial = QFontDatabase::hasFamily(QStringLiteral("Arial"));
        const QString family =
            font.family.empty() || font.family == "Arial"
                ? (hasArial ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans"))
                : QString::fromStdString(font.family);
        qfont.setFamily(family);
        qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    }
    qfont.setStyleHint(QFont::SansSerif);
    // Whole-pixel metrics, so the cell height of a size is stable between measuring and drawing.
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setKerning(false);
    return qfont;
}

}  // namespace

int PixelSizeForCellHeight(const QFont& base, int cellHeight) {
    cellHeight = std::max(cellHeight, 1);
    QFont probe = base;
    probe.setPixelSize(kReferencePixelSize);
    const QFontMetricsF reference(probe);
    const double ratio = reference.height() / kReferencePixelSize;
    const int guess = std::max(1, static_cast<int>(std::lround(cellHeight / ratio)));

    int best = guess;
    int bestError = -1;
    for (int size = std::max(1, guess - 2); size <= guess + 2; ++size) {
        probe.setPixelSize(size);
        const int error = std::abs(QFontMetrics(probe).height() - cellHeight);
        // Ties go to the smaller size, so text never grows past its cell.
        if (bestError < 0 || error < bestError) {
            best = size;
            bestError = error;
        }
    }
    return best;
}

QFont ResolveFont(const Font& font) {
    // The drawing routines switch between a handful of fonts many times per picture.
    using Key = std::tuple<std::string, int, bool>;
    static std::mutex mutex;
    static std::map<Key, QFont> cache;

    const Key key{font.family, font.height, font.bold};
    std::lock_guard lock(mutex);
    if (const auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    QFont qfont = BaseFont(font);
    qfont.setPixelSize(PixelSizeForCellHeight(qfont, font.height));
    cache.emplace(key, qfont);
    return qfont;
}

}  // namespace daz
