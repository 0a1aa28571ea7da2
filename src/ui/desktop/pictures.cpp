// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/pictures.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>

namespace tovlets::ui {

namespace {

// An icon engine that draws its glyph from lines at whatever size is asked for. pixmap() caches
// what paint() draws; the kind is its only state, so clones are interchangeable.
class DrawnGlyph final : public QIconEngine {
public:
    enum class Kind { Ok, Cancel };
    explicit DrawnGlyph(Kind kind) : kind_(kind) {}

    QIconEngine* clone() const override { return new DrawnGlyph(kind_); }
    QString key() const override { return QStringLiteral("tovlets.drawnglyph"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16)}; }
    bool isNull() override { return false; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Focus asks for the Active picture and hovering repaints often; one
        // picture per kind, size and greyness serves them all.
        const bool grey = mode == QIcon::Disabled;
        // Everything that alters the picture must be in this key, or one glyph would be served for
        // another. A green tick at 16 by 16 is "tovlets.glyph.0.16x16.0".
        const QString cacheKey = QStringLiteral("tovlets.glyph.%1.%2x%3.%4")
                                     .arg(int(kind_))
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(grey));
        QPixmap pm;
        // The cache may drop entries at any time, so a miss simply draws the picture again.
        if (QPixmapCache::find(cacheKey, &pm)) return pm;
        pm = QPixmap(size);
        // A new pixmap's contents are undefined until filled.
        pm.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is cached and returned.
            QPainter painter(&pm);
            paint(&painter, QRect(QPoint(), size), mode, state);
        }
        QPixmapCache::insert(cacheKey, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QColor colour = mode == QIcon::Disabled ? QColor(128, 128, 128)
                              : kind_ == Kind::Ok     ? QColor(0, 128, 0)
                                                      : QColor(192, 0, 0);
        const qreal side = std::min(rect.width(), rect.height());
        // The glyph keeps to a centred square: in a 24 by 16 rectangle the side is 16 and drawing
        // starts 4 pixels from the left.
        const QPointF origin = QRectF(rect).center() - QPointF(side / 2, side / 2);
        auto at = [&](qreal x, qreal y) { return origin + QPointF(x * side, y * side); };
        QPainterPath path;
        if (kind_ == Kind::Ok) {
            // Points are fractions of that square, so the shape scales with it.
            path.moveTo(at(0.16, 0.54));
            path.lineTo(at(0.40, 0.78));
            path.lineTo(at(0.86, 0.24));
        } else {
            path.moveTo(at(0.22, 0.22));
            path.lineTo(at(0.78, 0.78));
            path.moveTo(at(0.78, 0.22));
            path.lineTo(at(0.22, 0.78));
        }
        // The painter may be the caller's, so its pen, brush and hints are put back afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // At a side of 16 the pen is 2.72 wide; its round ends still stay inside the square.
        painter->setPen(QPen(colour, side * 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }

private:
    Kind kind_;
};

}  // namespace

QIcon okGlyph() {
    // QIcon takes ownership of the engine.
    return QIcon(new DrawnGlyph(DrawnGlyph::Kind::Ok));
}

QIcon cancelGlyph() {
    return QIcon(new DrawnGlyph(DrawnGlyph::Kind::Cancel));
}

QPixmap storedPicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // A failed read gives a null image, and so a null pixmap.
    return QPixmap::fromImage(reader.read());
}

QString finePicturePath(const QString& path) {
    QString fine = path;
    fine.insert(fine.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    return fine;
}

}  // namespace tovlets::ui
