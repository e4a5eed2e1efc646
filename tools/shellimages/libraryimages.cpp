/*
 * Paints the refresh button, the programme-list button, the tree's expander and the membership
 * badges. libraryImages returns them as path and closure pairs that the tool's main draws and
 * saves later. The helpers are in an unnamed namespace, so refresh and memberBadge here are
 * separate from the functions of the same names in dialogimages.cpp, and a change to one leaves
 * the other as it was.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// A circular arrow on the refresh button.
QImage refresh(QColor color)
{
    return drawn(20, 20, [&](QPainter &p) {
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        // The sweep of 280 degrees leaves a gap at the right; the triangle, painted afterwards,
        // covers the arc's start near (13.5, 3.9).
        p.drawArc(QRectF(3, 3, 14, 14), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(17, 5), QPointF(11, 8)}));
    });
}

// The programme-list button: three list lines with bullets.
QImage programmeList(QColor ground, QColor lines)
{
    return drawn(30, 22, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(0, 0, 30, 22), 3, 3);
        p.setBrush(lines);
        for (int row = 0; row < 3; ++row) {
            // The rows start at y 5.5, 10 and 14.5 and the last ends at 16.5, so 5.5 pixels stay
            // free above and below them in the 22-pixel plate.
            p.drawEllipse(QRectF(8, 5.5 + row * 4.5, 2, 2));
            p.drawRect(QRectF(12, 5.5 + row * 4.5, 10, 2));
        }
    });
}

// A membership badge: a rounded plate with a mark of its kind (crown, coin or clock).
QImage memberBadge(QColor plate, int kind)
{
    return drawn(44, 18, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(plate);
        p.drawRoundedRect(QRectF(0, 0, 44, 18), 9, 9);
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::white, 1.5));
        // kind 0 is a plain white disc, 1 the crown, and any other value the clock.
        if (kind == 0) {
            p.drawEllipse(QRectF(16, 3, 12, 12));
        } else if (kind == 1) {
            p.drawPolygon(QPolygonF({QPointF(14, 13), QPointF(14, 5), QPointF(18, 9), QPointF(22, 4),
                                     QPointF(26, 9), QPointF(30, 5), QPointF(30, 13)}));
        } else {
            // The clock has to be a ring: with the white brush still set the disc would be filled,
            // and its white hands would not show.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(16, 3, 12, 12));
            p.drawLine(QPointF(22, 9), QPointF(22, 5.5));
            p.drawLine(QPointF(22, 9), QPointF(25, 9));
        }
    });
}

// The tree's expander: a small triangle pointing right; the page turns it down when open.
QImage expander(QColor color)
{
    return drawn(12, 12, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(10, 6), QPointF(3, 10)}));
    });
}

} // namespace

QVector<ShellImage> libraryImages()
{
    const QColor idle("#A0A4AC");
    const QColor lit("#FFFFFF");
    return {
        {"images/common/refresh_normal.png", [=] { return refresh(idle); }},
        {"images/common/refresh_hover.png", [=] { return refresh(lit); }},
        {"images/leftnavigation/epgflg_n.png", [=] { return programmeList(QColor("#3A3E4A"), idle); }},
        {"images/leftnavigation/epgflg_h.png", [=] { return programmeList(QColor("#454A58"), lit); }},
        {"images/leftnavigation/epgflg_p.png", [=] { return programmeList(QColor("#177DDC"), lit); }},
        {"images/leftnavigation/tree_expander.png", [=] { return expander(idle); }},
        {"images/uservip/payment_radius_2x.png", [] { return memberBadge(QColor("#E8A317"), 0); }},
        {"images/uservip/vip_radius_2x.png", [] { return memberBadge(QColor("#C9A063"), 1); }},
        {"images/uservip/limit_free_radius_2x.png", [] { return memberBadge(QColor("#6ACE16"), 2); }},
    };
}
