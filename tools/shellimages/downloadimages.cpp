/*
 * Paints the download list's state marks, its delete buttons, the finished ticks and the plates of
 * the episode picker. downloadImages builds much of its list in loops, so file names are put
 * together from the same words and flags that choose what is painted. As the closures run later,
 * when the tool's main calls draw, they carry copies of the loop's values.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The state marks in the middle of a download's picture, on a round dark ground.
QImage stateMark(const QString &kind, QColor color)
{
    return drawn(40, 40, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        p.drawEllipse(QRectF(1, 1, 38, 38));
        p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // kind is matched by its text, and the last branch takes whatever is left. Of the six
        // kinds that downloadImages passes, fail_redown is the one that ends there and gets the
        // circular arrow.
        if (kind == "downloading") {
            p.drawLine(QPointF(20, 10), QPointF(20, 27));
            p.drawPolyline(QPolygonF({QPointF(13, 21), QPointF(20, 28), QPointF(27, 21)}));
        } else if (kind == "pause") {
            p.drawLine(QPointF(16, 12), QPointF(16, 28));
            p.drawLine(QPointF(24, 12), QPointF(24, 28));
        } else if (kind == "pause_redown") {
            // The brush was cleared above so that the wait circle stays a ring; a solid triangle
            // has to set it again.
            p.setBrush(color);
            p.drawPolygon(QPolygonF({QPointF(16, 12), QPointF(28, 20), QPointF(16, 28)}));
        } else if (kind == "wait") {
            p.drawEllipse(QRectF(10, 10, 20, 20));
            p.drawPolyline(QPolygonF({QPointF(20, 14), QPointF(20, 20), QPointF(25, 23)}));
        } else if (kind == "fail") {
            p.drawLine(QPointF(20, 10), QPointF(20, 23));
            p.drawPoint(QPointF(20, 29));
        } else {
            // From 60 degrees, anticlockwise for 280; the triangle painted next covers the arc's
            // start near (24.5, 12.2).
            p.drawArc(QRectF(11, 11, 18, 18), 60 * 16, 280 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPolygon(QPolygonF({QPointF(24, 8), QPointF(30, 12), QPointF(23, 16)}));
        }
    });
}

// The delete button of a download: a cross in a round frame.
QImage deleteMark(QColor color)
{
    return drawn(16, 16, [&](QPainter &p) {
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

// A tick, optionally on a filled circle.
QImage tick(int size, QColor color, QColor ground)
{
    return drawn(size, size, [&](QPainter &p) {
        // A fully transparent ground means no disc: dl_ok_flg is a bare red tick, dl_finished a
        // white one on green.
        if (ground.alpha() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(ground);
            p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        }
        // Pen and points follow the size: at 14 the pen is 1.75 and the tick runs through (3.5,
        // 7.3), (6.0, 9.8) and (10.6, 4.5).
        p.setPen(QPen(color, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(size * 0.25, size * 0.52);
        path.lineTo(size * 0.43, size * 0.7);
        path.lineTo(size * 0.76, size * 0.32);
        p.drawPath(path);
    });
}

// An episode button of the picker: a rounded plate, with a corner tick when chosen.
QImage episodeButton(QColor plate, QColor border, bool chosen)
{
    return drawn(38, 32, [&](QPainter &p) {
        p.setPen(QPen(border, 1));
        p.setBrush(plate);
        // With its edges on half pixels, the 1-pixel border fills whole pixels, 0 to 1 at the left
        // and 37 to 38 at the right, instead of being blurred over two.
        p.drawRoundedRect(QRectF(0.5, 0.5, 37, 31), 3, 3);
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor("#D8270D"));
            p.drawPolygon(QPolygonF({QPointF(24, 31.5), QPointF(37.5, 31.5), QPointF(37.5, 18)}));
            p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(29.5, 27), QPointF(31.5, 29), QPointF(35, 24.5)}));
        }
    });
}

} // namespace

QVector<ShellImage> downloadImages()
{
    const QColor idle("#A0A4AC");
    const QColor lit("#FFFFFF");
    QVector<ShellImage> images;
    for (const char *kind : {"downloading", "pause", "pause_redown", "wait", "fail", "fail_redown"}) {
        // One word is both part of the file name and the kind to paint: pause gives
        // download_pause_nor.png and download_pause_hor.png. A kind renamed here but not in
        // stateMark would fall into its last branch.
        const QString name = QString::fromLatin1(kind);
        images.append({"images/usercenter/download_" + name + "_nor.png", [=] { return stateMark(name, idle); }});
        images.append({"images/usercenter/download_" + name + "_hor.png", [=] { return stateMark(name, lit); }});
    }
    images.append({"images/usercenter/delete_normal.png", [=] { return deleteMark(idle); }});
    images.append({"images/usercenter/delete_highlight.png", [=] { return deleteMark(QColor("#D8270D")); }});
    images.append({"images/download/dl_ok_flg.png", [] { return tick(14, QColor("#D8270D"), Qt::transparent); }});
    images.append({"images/download/dl_finished.png", [] { return tick(20, Qt::white, QColor("#3FAE49")); }});
    const struct
    {
        const char *state;
        QColor plate, border;
    } looks[] = {{"normal", QColor("#3A3E4A"), QColor("#505560")},
                 {"push", QColor("#454A58"), QColor("#FFFFFF")},
                 {"disable", QColor("#2B2C2E"), QColor("#3A3E4A")}};
    // Three looks by two choices give six pictures, such as dl_select_episode_item_normal.png. The
    // closures copy the colours and the flag, since looks is gone when they run.
    for (const auto &look : looks) {
        for (bool chosen : {true, false}) {
            const QString path = QStringLiteral("images/download/dl_%1_episode_item_%2.png")
                                     .arg(chosen ? "select" : "unselect", look.state);
            const QColor plate = look.plate, border = look.border;
            images.append({path, [=] { return episodeButton(plate, border, chosen); }});
        }
    }
    return images;
}
