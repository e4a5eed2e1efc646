/*
 * Supplies one close cross in three states as a table of paths and drawing functions. Each lambda
 * paints its image only when called, and the states differ just in the two colours passed to the
 * shared painter.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>

namespace {

// A cross for the frameless dialog's close button; the states differ in colour and backing.
QImage closeCross(const QColor &cross, const QColor &backing)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A fully transparent backing, as in the first entry, skips the disc.
    if (backing.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(backing);
        p.drawEllipse(QRectF(0, 0, 20, 20));
    }
    // The pen is set after the disc because that branch turns it off; painting in this order also
    // keeps the cross on top.
    p.setPen(QPen(cross, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(14, 14));
    p.drawLine(QPointF(14, 6), QPointF(6, 14));
    return image;
}

} // namespace

QVector<ShellImage> widgetKitImages()
{
    return {
        {"images/common/close_n.png", [] { return closeCross(QColor(255, 255, 255, 200), Qt::transparent); }},
        {"images/common/close_h.png", [] { return closeCross(Qt::white, QColor(255, 255, 255, 60)); }},
        {"images/common/close_p.png", [] { return closeCross(Qt::white, QColor(0, 0, 0, 60)); }},
    };
}
