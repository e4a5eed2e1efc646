/*
 * Provides the blank canvas and the user picture that other picture groups share, paints the basic
 * controls and placeholders, and joins the groups into one list. shellImages puts its own entries
 * first and appends the lists of the other groups; the tool's main then walks the result, calls
 * draw on each entry and saves it. The painting functions here open their own QPainter on a
 * cleared image and switch antialiasing on before the first shape, since a new painter starts
 * without it.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

// Head and shoulders on a round grey ground, drawn on a 100-pixel grid.
QImage headAndShoulders(int size, QColor figure)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are hundredths of the picture's side: at size 34 the head's radius
    // of 17 becomes 5.8 pixels.
    p.scale(size / 100.0, size / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#505560"));
    p.drawEllipse(QRectF(0, 0, 100, 100));
    p.setBrush(figure);
    p.drawEllipse(QPointF(50, 38), 17, 17);
    QPainterPath body;
    body.addEllipse(QRectF(20, 60, 60, 50));
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, 100, 100));
    // The shoulders' oval reaches down to y 110; cutting it with the ground's circle keeps the
    // figure inside the round shape.
    p.drawPath(body.intersected(disc));
    return image;
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so without this fill the parts that no shape covers
    // would hold garbage.
    image.fill(Qt::transparent);
    return image;
}

namespace {

// A filled triangle pointing up or down, centred in a w x h picture.
QImage arrow(int w, int h, bool up, QColor color)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the size, so the triangle fits both ways. For 12 by 12 half is 3.6:
    // pointing up, the apex is at y 6 - 2.16 = 3.84 and the base at 6 + 1.8 = 7.8, from x 2.4 to
    // 9.6.
    const qreal half = qMin(w, h) * 0.3;
    const QPointF c(w / 2.0, h / 2.0);
    // The sign of tip turns the triangle over, because the base is placed at minus tip / 1.2, on
    // the other side of the centre.
    const qreal tip = up ? -half * 0.6 : half * 0.6;
    QPolygonF tri;
    tri << QPointF(c.x(), c.y() + tip) << QPointF(c.x() - half, c.y() - tip / 1.2)
        << QPointF(c.x() + half, c.y() - tip / 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
    return image;
}

QImage checkBox(bool checked)
{
    QImage image = canvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(checked ? QColor("#D8270D") : QColor("#787E8B"), 1.5));
    p.setBrush(checked ? QColor("#D8270D") : QColor("#2B2C2E"));
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 3, 3);
    if (checked) {
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(5.5, 10.5);
        tick.lineTo(8.5, 13.5);
        tick.lineTo(14.5, 6.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

QImage defaultPicture()
{
    QImage image = canvas(30, 30);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3A3E4A"));
    p.drawRoundedRect(QRectF(0, 0, 30, 30), 4, 4);
    p.setBrush(QColor("#505560"));
    p.drawEllipse(QPointF(20, 10), 3.5, 3.5);
    QPolygonF hill;
    hill << QPointF(4, 25) << QPointF(12, 13) << QPointF(19, 25);
    p.drawPolygon(hill);
    return image;
}

// An empty tray with a downward arrow: nothing downloaded yet.
QImage emptyDownloads()
{
    QImage image = canvas(160, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line("#505560");
    p.setPen(QPen(line, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF tray;
    tray << QPointF(20, 70) << QPointF(20, 105) << QPointF(140, 105) << QPointF(140, 70);
    p.drawPolyline(tray);
    p.drawLine(QPointF(80, 15), QPointF(80, 75));
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    QPolygonF head;
    // The head is painted over the shaft's end: the shaft stops at y 75, between the head's base
    // at 66 and its point at 88, so the round cap is hidden.
    head << QPointF(80, 88) << QPointF(62, 66) << QPointF(98, 66);
    p.drawPolygon(head);
    return image;
}

// The tray's logo: a rounded square with a play triangle.
QImage logo()
{
    // Plain ARGB32, where canvas gives the premultiplied format, so this image needs its own
    // clearing fill.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3F7EE7"));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    p.setBrush(Qt::white);
    QPolygonF play;
    play << QPointF(12, 8) << QPointF(24, 16) << QPointF(12, 24);
    p.drawPolygon(play);
    return image;
}

} // namespace

QVector<ShellImage> shellImages()
{
    const QColor idle("#A0A4AC");
    const QColor lit("#FFFFFF");
    QVector<ShellImage> images = {
        {"images/controls/listup.png", [=] { return arrow(12, 12, true, idle); }},
        {"images/controls/listup_h.png", [=] { return arrow(12, 12, true, lit); }},
        {"images/controls/listdowm.png", [=] { return arrow(12, 12, false, idle); }},
        {"images/controls/listdowm_h.png", [=] { return arrow(12, 12, false, lit); }},
        {"images/controls/spinup.png", [=] { return arrow(16, 12, true, idle); }},
        {"images/controls/spindown.png", [=] { return arrow(16, 12, false, idle); }},
        {"images/controls/dl_combo_nor.png", [=] { return arrow(16, 20, false, idle); }},
        {"images/controls/dl_combo_hor.png", [=] { return arrow(16, 20, false, lit); }},
        {"images/controls/checked_normal.png", [] { return checkBox(false); }},
        {"images/controls/checked_highlight.png", [] { return checkBox(true); }},
        {"images/common/default.png", [] { return defaultPicture(); }},
        {"images/usercenter/pc_account_default.png", [] { return headAndShoulders(100, QColor("#A0A4AC")); }},
        {"images/usercenter/download_null.png", [] { return emptyDownloads(); }},
        {"images/common/mf_logo.ico", [] { return logo(); }},
    };
    // main saves the pictures in this order, and a path that occurs twice would be overwritten by
    // the later entry, so paths have to be unique across the groups. A new group has to be added
    // to this sum to be written with them.
    return images + frameImages() + dialogImages() + libraryImages() + advertImages() + userCenterImages() + downloadImages();
}
