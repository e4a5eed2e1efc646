/*
 * Pairs resource paths with functions that paint the pictures in code. Building the table paints
 * nothing: each entry holds a lambda that, when called, runs one of the painters here with fixed
 * arguments. The painters hand their strokes to drawn(), which supplies a transparent, antialiased
 * canvas and returns the finished image. They share only two constant colours, so entries can be
 * drawn in any order and more than once.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kMuted("#505560");
const QColor kLight("#A0A4AC");

// An empty list's picture: a muted symbol over a flat shadow.
QImage emptyList(int symbol)
{
    // Capturing symbol by reference works because drawn() runs the lambda before it returns.
    return drawn(200, 150, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 20));
        p.drawEllipse(QRectF(40, 118, 120, 20));
        // The 6-wide pen adds 3 units around each outline: the clock's circle reaches down to 62 +
        // 44 + 3 = 109, which stays clear of the shadow starting at 118.
        p.setPen(QPen(kMuted, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (symbol == 0) { // clock: history
            p.drawEllipse(QPointF(100, 62), 44, 44);
            p.drawLine(QPointF(100, 62), QPointF(100, 34));
            p.drawLine(QPointF(100, 62), QPointF(122, 74));
        } else if (symbol == 1) { // heart: favourites
            QPainterPath heart;
            // Both curves mirror each other about x = 100 (control points 40 and 160, 58 and 142),
            // and the second ends at the starting point, so the outline meets itself without
            // closing the path.
            heart.moveTo(100, 104);
            heart.cubicTo(40, 66, 58, 14, 100, 42);
            heart.cubicTo(142, 14, 160, 66, 100, 104);
            p.drawPath(heart);
        } else { // calendar: subscriptions
            // Any symbol other than 0 or 1 ends up here.
            p.drawRoundedRect(QRectF(58, 28, 84, 76), 6, 6);
            p.drawLine(QPointF(58, 50), QPointF(142, 50));
            p.drawLine(QPointF(80, 18), QPointF(80, 36));
            p.drawLine(QPointF(120, 18), QPointF(120, 36));
        }
    });
}

// The stand-in snapshot of an item whose picture did not load.
QImage defaultSnapshot()
{
    return drawn(183, 103, [](QPainter &p) {
        // The opaque fill covers the whole picture, so unlike the others this one keeps no
        // transparent ground.
        p.fillRect(QRectF(0, 0, 183, 103), QColor("#3A3E4A"));
        p.setPen(Qt::NoPen);
        p.setBrush(kMuted);
        const QPointF play[] = {QPointF(80, 36), QPointF(80, 68), QPointF(106, 52)};
        p.drawPolygon(play, 3);
    });
}

QImage trash(int size, QColor color)
{
    return drawn(size, size, [&](QPainter &p) {
        // The shapes are laid out on a 14 x 14 grid and scaled to size, pen width included: at 16
        // the 1.3 pen becomes about 1.5. Dividing by 14.0 matters, as 16 / 14 in integers would
        // give 1.
        p.scale(size / 14.0, size / 14.0);
        p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(2, 3.5), QPointF(12, 3.5));
        p.drawLine(QPointF(5.5, 1.5), QPointF(8.5, 1.5));
        p.drawRoundedRect(QRectF(3.5, 3.5, 7, 9), 1, 1);
        p.drawLine(QPointF(6, 6), QPointF(6, 10));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
    });
}

// A small bell: the subscriptions notice.
QImage bell()
{
    return drawn(16, 16, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#0A84FF"));
        QPainterPath body;
        body.moveTo(3, 12);
        body.cubicTo(4, 10, 3, 3, 8, 2.5);
        body.cubicTo(13, 3, 12, 10, 13, 12);
        body.closeSubpath();
        p.drawPath(body);
        // The clapper's top, 13.5 - 1.8 = 11.7, overlaps the body's lower edge at 12, so the two
        // fills join.
        p.drawEllipse(QPointF(8, 13.5), 1.8, 1.8);
    });
}

// The error page's picture: a broken page.
QImage brokenPage()
{
    return drawn(160, 160, [](QPainter &p) {
        p.setPen(QPen(kLight, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 255, 255, 18));
        QPainterPath page;
        page.moveTo(40, 20);
        page.lineTo(100, 20);
        page.lineTo(124, 44);
        page.lineTo(124, 80);
        page.lineTo(104, 92);
        page.lineTo(84, 78);
        page.lineTo(60, 96);
        page.lineTo(40, 84);
        page.closeSubpath();
        p.drawPath(page);
        QPainterPath lower;
        // This torn edge repeats the upper piece's edge 20 units lower at each x, for example 84
        // and 104 at x = 40, or 78 and 98 at x = 84. Change both edges together to keep the gap
        // even.
        lower.moveTo(40, 104);
        lower.lineTo(60, 116);
        lower.lineTo(84, 98);
        lower.lineTo(104, 112);
        lower.lineTo(124, 100);
        lower.lineTo(124, 140);
        lower.lineTo(40, 140);
        lower.closeSubpath();
        p.drawPath(lower);
    });
}

QImage errorButton(QColor ground)
{
    return drawn(116, 36, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        // A radius of 18 is half the height of 36, which makes the ends full semicircles.
        p.drawRoundedRect(QRectF(0, 0, 116, 36), 18, 18);
    });
}

} // namespace

QVector<ShellImage> userCenterImages()
{
    return {
        {"images/usercenter/history_null.png", [] { return emptyList(0); }},
        {"images/usercenter/save_null.png", [] { return emptyList(1); }},
        {"images/usercenter/book_null.png", [] { return emptyList(2); }},
        {"images/usercenter/default_img.png", [] { return defaultSnapshot(); }},
        {"images/usercenter/delete_all.png", [] { return trash(14, kLight); }},
        {"images/usercenter/delete_item.png", [] { return trash(16, QColor("#FFFFFF")); }},
        {"images/usercenter/book_notice.png", [] { return bell(); }},
        {"network_errror.png", [] { return brokenPage(); }},
        {"button_normal.png", [] { return errorButton(QColor("#0A84FF")); }},
        {"button_hover.png", [] { return errorButton(QColor("#3D9CFF")); }},
    };
}
