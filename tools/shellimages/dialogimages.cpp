/*
 * Paints the pictures of the feedback window, the login dialog and the user centre, and lists them
 * by resource path in dialogImages. An entry holds a closure, and the picture comes into being
 * when the tool's main calls draw on it. The helpers hand drawn a lambda that captures their
 * parameters by reference, which relies on the painting being finished before drawn returns.
 * Shapes are painted back to front, so the order of the calls inside a lambda matters.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The feedback window's add tile: a dashed square with a plus.
QImage addTile(QColor color)
{
    return drawn(62, 62, [&](QPainter &p) {
        p.setPen(QPen(color, 1.5, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 15));
        // The frame is inset by 1 so that its 1.5 pen, which reaches 0.75 to each side, is not cut
        // off. The plus below is centred on 31, half of 62.
        p.drawRoundedRect(QRectF(1, 1, 60, 60), 4, 4);
        p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(31, 19), QPointF(31, 43));
        p.drawLine(QPointF(19, 31), QPointF(43, 31));
    });
}

QImage deleteBadge()
{
    return drawn(16, 16, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#D8270D"));
        p.drawEllipse(QRectF(0, 0, 16, 16));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(5, 11), QPointF(11, 5));
    });
}

// The login dialog's view switch: a QR pattern or a person, in the corner.
QImage qrSwitch(QColor color)
{
    return drawn(46, 46, [&](QPainter &p) {
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        // The pattern fills the square from 10 to 36, whose middle is 23, that of the 46-pixel
        // picture. Three corners get hollow squares; the fourth gets two small solid blocks, the
        // last of them ending at 36.
        const QRectF finders[] = {QRectF(10, 10, 10, 10), QRectF(26, 10, 10, 10), QRectF(10, 26, 10, 10)};
        for (const QRectF &r : finders)
            p.drawRect(r);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(QRectF(27, 27, 4, 4));
        p.drawRect(QRectF(32, 32, 4, 4));
    });
}

QImage accountSwitch(QColor color)
{
    return drawn(46, 46, [&](QPainter &p) {
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        // A screen on a stand: the stem at x 23 runs from the frame's lower edge, 11 + 20 = 31,
        // down to the foot at y 36.
        p.drawRoundedRect(QRectF(9, 11, 28, 20), 2, 2);
        p.drawLine(QPointF(17, 36), QPointF(29, 36));
        p.drawLine(QPointF(23, 31), QPointF(23, 36));
    });
}

// The outside-account buttons: a coloured disc each with a simple mark.
QImage outsideAccount(QColor ground, int mark)
{
    return drawn(36, 36, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawEllipse(QRectF(0, 0, 36, 36));
        p.setBrush(Qt::white);
        // mark picks the white shape: 0 is one tall oval, 1 a wide oval with a hole, and any other
        // value two overlapping ovals.
        if (mark == 0) {
            p.drawEllipse(QRectF(11, 8, 14, 18));
        } else if (mark == 1) {
            p.drawEllipse(QRectF(8, 12, 20, 14));
            // The hole is the disc's own colour laid over the white, so it has to come after the
            // white oval.
            p.setBrush(ground);
            p.drawEllipse(QRectF(15, 17, 6, 5));
        } else {
            p.drawEllipse(QRectF(7, 10, 14, 11));
            p.drawEllipse(QRectF(16, 15, 13, 10));
        }
    });
}

QImage refresh(int size, QColor color)
{
    return drawn(size, size, [&](QPainter &p) {
        // The shape scales with the picture: size 34 gives a margin of 7.48 and a pen of 34 / 14 =
        // 2.43, and 68 doubles both. The floor of 2.0 takes effect below size 28.
        const qreal m = size * 0.22;
        p.setPen(QPen(color, qMax(2.0, size / 14.0), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Starts at 60 degrees and sweeps 280 anticlockwise to 340, which leaves a gap of 80
        // degrees on the right.
        p.drawArc(QRectF(m, m, size - 2 * m, size - 2 * m), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // tip is a reference point, not a corner of the arrowhead. At size 34 the corners are
        // about (19.7, 4.0), (26.5, 8.8) and (19.7, 11.5), which covers the arc's start near
        // (21.8, 8.8).
        const QPointF tip(size * 0.72, m * 0.9);
        QPolygonF head;
        head << tip + QPointF(-size * 0.14, -size * 0.08) << tip + QPointF(size * 0.06, size * 0.06)
             << tip + QPointF(-size * 0.14, size * 0.14);
        p.drawPolygon(head);
    });
}

QImage downArrow(QColor color)
{
    return drawn(10, 6, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPolygonF tri;
        tri << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 6);
        p.drawPolygon(tri);
    });
}

// The puzzle slider's grip: a light square with a right arrow.
QImage sliderGrip(QColor ground)
{
    return drawn(44, 44, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(0, 0, 44, 44), 3, 3);
        p.setPen(QPen(QColor("#505560"), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(13, 22), QPointF(31, 22));
        p.drawLine(QPointF(24, 15), QPointF(31, 22));
        p.drawLine(QPointF(24, 29), QPointF(31, 22));
    });
}

// The user centre's membership button ground; the page writes its words over it.
QImage memberPill(QColor from, QColor to)
{
    return drawn(88, 28, [&](QPainter &p) {
        // The gradient is laid out in the picture's own pixels, so its end at x 88 has to follow
        // the width. The radius of 14 below is half the height, which makes the ends half circles.
        QLinearGradient ground(0, 0, 88, 0);
        ground.setColorAt(0, from);
        ground.setColorAt(1, to);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(0, 0, 88, 28), 14, 14);
    });
}

// The membership badge beside the nickname: a "V" on a disc.
QImage memberBadge(QColor ground)
{
    return drawn(20, 20, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawEllipse(QRectF(0, 0, 20, 20));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline is neither closed nor filled, so the disc's brush, which is still set, does
        // not fill the V.
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(10, 14), QPointF(14, 6)}));
    });
}

} // namespace

QVector<ShellImage> dialogImages()
{
    const QColor idle("#A0A4AC");
    const QColor lit("#FFFFFF");
    // Entries that use idle or lit copy them, because the closures outlive this function; those
    // with fixed colours capture nothing.
    return {
        {"images/dialog/upload_some_normal.png", [=] { return addTile(idle); }},
        {"images/dialog/upload_some_hover.png", [=] { return addTile(lit); }},
        {"images/dialog/upload_delete.png", [] { return deleteBadge(); }},
        {"images/dialog/login_qrcode.png", [=] { return qrSwitch(idle); }},
        {"images/dialog/login_account.png", [=] { return accountSwitch(idle); }},
        {"images/dialog/login_qq.png", [] { return outsideAccount(QColor("#3CA6EB"), 0); }},
        {"images/dialog/login_weibo.png", [] { return outsideAccount(QColor("#E6162D"), 1); }},
        {"images/dialog/login_weixin.png", [] { return outsideAccount(QColor("#2AAE67"), 2); }},
        {"images/dialog/refresh.png", [=] { return refresh(34, lit); }},
        {"images/dialog/refresh_big.png", [] { return refresh(68, QColor("#505560")); }},
        {"images/dialog/arrow_down.png", [=] { return downArrow(idle); }},
        {"images/dialog/slider_grip.png", [] { return sliderGrip(QColor("#F0F2F5")); }},
        {"images/usercenter/open_member.png", [] { return memberPill(QColor("#F6D8A8"), QColor("#E0A866")); }},
        {"images/usercenter/management_renew.png", [] { return memberPill(QColor("#4BA3FF"), QColor("#0A84FF")); }},
        {"images/usercenter/renew.png", [] { return memberPill(QColor("#FFC36B"), QColor("#FF9F1A")); }},
        {"images/usercenter/renew_member.png", [] { return memberPill(QColor("#FF7A6E"), QColor("#FF544D")); }},
        {"images/usercenter/vip.png", [] { return memberBadge(QColor("#FFB48B")); }},
        {"images/usercenter/novip.png", [] { return memberBadge(QColor("#6A6E78")); }},
    };
}
