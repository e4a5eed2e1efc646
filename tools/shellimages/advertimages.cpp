/*
 * Supplies the advert pictures as a list that pairs a resource path with a closure that paints the
 * picture. Nothing is painted while advertImages runs: the tool's main calls draw on each entry
 * later and saves the result under its path. The helpers lay out their shapes in fixed pixels and
 * take as parameters just what differs between states, such as a colour or the sound flag.
 */
#include "tools/shellimages/shellimage.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// The advert views' close button: a cross on a dark round ground.
QImage advertClose(QColor ground)
{
    return drawn(16, 16, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawEllipse(QRectF(0, 0, 16, 16));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(5, 11), QPointF(11, 5));
    });
}

// The mark in an advert's corner: "AD" on a grey plate.
QImage advertMark()
{
    return drawn(25, 12, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRoundedRect(QRectF(0, 0, 25, 12), 2, 2);
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor("#E6E6E6"));
        p.drawText(QRectF(0, 0, 25, 12), Qt::AlignCenter, QStringLiteral("AD"));
    });
}

// The countdown box's sound button: a speaker, with waves or a cross.
QImage speaker(bool sound, QColor color)
{
    return drawn(17, 17, [&](QPainter &p) {
        // The body runs from y 2.5 to 14.5, so its middle is 8.5; the waves and the cross are
        // centred on that same height.
        QPainterPath body;
        body.moveTo(2, 6);
        body.lineTo(5, 6);
        body.lineTo(9, 2.5);
        body.lineTo(9, 14.5);
        body.lineTo(5, 11);
        body.lineTo(2, 11);
        body.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(body);
        p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (sound) {
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: a
            // start of -60 with a span of 120 ends at +60, an arc that bulges to the right.
            p.drawArc(QRectF(7, 5, 5, 7), -60 * 16, 120 * 16);
            p.drawArc(QRectF(6, 2.5, 9, 12), -60 * 16, 120 * 16);
        } else {
            p.drawLine(QPointF(11, 6), QPointF(15, 11));
            p.drawLine(QPointF(11, 11), QPointF(15, 6));
        }
    });
}

} // namespace

QVector<ShellImage> advertImages()
{
    const QColor idle("#D0D0D0");
    const QColor lit("#FFFFFF");
    // idle and lit are gone by the time draw is called, so the closures have to copy them;
    // captured by reference they would dangle.
    return {
        {"images/ad/ad_close_normal.png", [] { return advertClose(QColor(0, 0, 0, 140)); }},
        {"images/ad/ad_close_push.png", [] { return advertClose(QColor("#D8270D")); }},
        {"images/ad/advert_flg.png", [] { return advertMark(); }},
        {"images/ad/adver_sound_normal.png", [=] { return speaker(true, idle); }},
        {"images/ad/adver_sound_hover.png", [=] { return speaker(true, lit); }},
        {"images/ad/adver_nosound_normal.png", [=] { return speaker(false, idle); }},
        {"images/ad/adver_nosound_hover.png", [=] { return speaker(false, lit); }},
    };
}
