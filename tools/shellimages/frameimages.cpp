/*
 * Paints the window frame's pictures: round window buttons, close crosses, the product logo, title
 * bar signs, the waiting picture's parts and a warning sign. frameImages first builds the window
 * buttons from a small table, in three looks each, and then appends the rest with idle and lit
 * colours where a picture has both states. The entries are closures that the tool's main runs
 * later through draw. The user picture comes from headAndShoulders, which is shared with the main
 * list in shellimage.cpp.
 */
#include "tools/shellimages/shellimage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The sign on a window button; None leaves a plain disc whatever the Look.
enum class Glyph { None, Cross, Minus, Plus, Inward };
// Normal hides the glyph, Hover shows it, and Pressed shows it on a darkened disc.
enum class Look { Normal, Hover, Pressed };

QColor shade(QColor base, Look look)
{
    // darker(130) divides the brightness by 1.3, so a value of 208 becomes 160. Hover keeps the
    // base colour, which leaves the glyph as its one difference from Normal.
    return look == Look::Pressed ? base.darker(130) : base;
}

// A round window button; hover and pressed show what it does.
QImage windowButton(QColor base, Glyph glyph, Look look)
{
    QImage image = canvas(14, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The rim comes from the unshaded base, so it is the same in the three looks. With the disc
    // inset by 0.5, the 0.8 pen reaches out to 0.1 and is not clipped.
    p.setPen(QPen(base.darker(115), 0.8));
    p.setBrush(shade(base, look));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    if (look == Look::Normal || glyph == Glyph::None)
        return image;
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.3, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(7, 7);
    switch (glyph) {
    case Glyph::Cross:
        p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
        p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
        break;
    case Glyph::Minus:
        p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
        break;
    case Glyph::Plus:
        p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
        p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 3.5));
        break;
    case Glyph::Inward:
        // Two strokes run from opposite corners towards the middle and stop 1 short of it on both
        // axes; each inner end gets a short vertical barb.
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(-1, -1));
        p.drawLine(c + QPointF(3.5, 3.5), c + QPointF(1, 1));
        p.drawLine(c + QPointF(-1, -1), c + QPointF(-1, -3));
        p.drawLine(c + QPointF(1, 1), c + QPointF(1, 3));
        break;
    case Glyph::None:
        break;
    }
    return image;
}

// A plain cross in a square: the dialogs' close button.
QImage closeCross(int size, QColor color, QColor ground)
{
    return drawn(size, size, [&](QPainter &p) {
        // Qt::transparent has alpha 0, so a caller passes it to get the cross without a disc.
        if (ground.alpha() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(ground);
            p.drawEllipse(QRectF(0, 0, size, size));
        }
        // At size 20 the margin is 6, so the strokes run from 6 to 14 with a pen of 2; below size
        // 15 the pen stays at 1.5.
        const qreal m = size * 0.3;
        p.setPen(QPen(color, qMax(1.5, size / 10.0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
        p.drawLine(QPointF(m, size - m), QPointF(size - m, m));
    });
}

// The product mark: a blue tile with a play triangle and the product's name beside it, drawn
// into the picture with the CJK font the interface uses, so no font of the machine shows it.
QImage productLogo(int w, int h)
{
    return drawn(w, h, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#3F7EE7"));
        // The measures follow h, and the tile is h by h at the left edge. The triangle's corners
        // average to 0.5 h on both axes (0.36 + 0.78 + 0.36 = 1.5, a third of which is 0.5), so it
        // looks centred.
        p.drawRoundedRect(QRectF(0, 0, h, h), h * 0.22, h * 0.22);
        p.setBrush(Qt::white);
        QPolygonF play;
        play << QPointF(h * 0.36, h * 0.24) << QPointF(h * 0.78, h * 0.5) << QPointF(h * 0.36, h * 0.76);
        p.drawPolygon(play);
        // Qt substitutes another font when this one is not installed, so the machine that runs the
        // tool needs it to give the same pictures.
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setBold(true);
        // setPixelSize takes a whole number, hence the rounding: heights 20, 17 and 19 give 16, 14
        // and 15 pixels.
        font.setPixelSize(qRound(h * 0.8));
        font.setLetterSpacing(QFont::AbsoluteSpacing, h * 0.05);
        p.setFont(font);
        p.setPen(QColor("#E8EAF0"));
        // The text starts at 1.3 h. Four full-width characters with their spacing take about 4 x
        // 0.85 h = 3.4 h, so w has to be at least about 4.7 h; the sizes in use are 5 to 1, such
        // as 100 by 20.
        p.drawText(QRectF(h * 1.3, 0, w - h * 1.3, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("凯途影音"));
    });
}

QImage clock(QColor color)
{
    return drawn(21, 21, [&](QPainter &p) {
        p.setPen(QPen(color, 1.6));
        p.drawEllipse(QRectF(2, 2, 17, 17));
        p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(10.5, 5.5));
        p.drawLine(QPointF(10.5, 10.5), QPointF(14, 12.5));
    });
}

QImage speechBubble(QColor color)
{
    return drawn(21, 21, [&](QPainter &p) {
        p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2, 3, 17, 12), 3, 3);
        p.drawPath(bubble);
        p.drawLine(QPointF(7, 15), QPointF(6, 19));
        p.drawLine(QPointF(6, 19), QPointF(11, 15));
    });
}

QImage magnifier(QColor color)
{
    return drawn(55, 34, [&](QPainter &p) {
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(26, 15), 6.5, 6.5);
        // The handle starts 4.5 right of and 4.5 below the centre, a distance of 6.4, so it meets
        // the ring of radius 6.5.
        p.drawLine(QPointF(30.5, 19.5), QPointF(35, 24));
    });
}

QImage trashCan(QColor color)
{
    return drawn(24, 24, [&](QPainter &p) {
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(6, 7), QPointF(18, 7));
        p.drawLine(QPointF(10, 5), QPointF(14, 5));
        p.drawRect(QRectF(7.5, 7, 9, 12));
        p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16));
        p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16));
    });
}

// The waiting picture's two parts: a play tile that bobs and its shadow on the ground.
QImage loadingTile(QColor color)
{
    return drawn(80, 80, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(8, 8, 64, 64), 14, 14);
        p.setBrush(Qt::white);
        QPolygonF play;
        // The corners average to (40, 40), the middle of the tile; the left edge at 32 is what
        // balances the point at 56.
        play << QPointF(32, 24) << QPointF(56, 40) << QPointF(32, 56);
        p.drawPolygon(play);
    });
}

QImage loadingGround()
{
    return drawn(120, 20, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        // The glow is round with radius 55 but shows through a flat oval of 110 by 14: it fades to
        // nothing at the left and right ends, while above and below the oval's edge cuts it off.
        QRadialGradient glow(QPointF(60, 10), 55);
        glow.setColorAt(0, QColor(0, 0, 0, 110));
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(glow);
        p.drawEllipse(QRectF(5, 3, 110, 14));
    });
}

// An exclamation mark in an orange disc: something did not work.
QImage notOk()
{
    return drawn(24, 24, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#F5A623"));
        p.drawEllipse(QRectF(0, 0, 24, 24));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(10.5, 5, 3, 9.5), 1.5, 1.5);
        p.drawEllipse(QPointF(12, 18), 1.8, 1.8);
    });
}

} // namespace

QVector<ShellImage> frameImages()
{
    struct Button
    {
        const char *name;
        QColor color;
        Glyph glyph;
    };
    const Button buttons[] = {
        {"close", QColor("#FF5F57"), Glyph::Cross},
        {"min", QColor("#FEBC2E"), Glyph::Minus},
        {"full", QColor("#28C840"), Glyph::Plus},
        {"exitfull", QColor("#28C840"), Glyph::Inward},
    };
    QVector<ShellImage> images;
    // Four buttons in three looks give twelve pictures, such as mac_close_n.png. Colour and glyph
    // are copied for the closures, which run after the table is gone.
    for (const Button &b : buttons) {
        const QString base = QStringLiteral("images/macstyle/mac_%1_").arg(QLatin1String(b.name));
        const QColor color = b.color;
        const Glyph glyph = b.glyph;
        images.append({base + "n.png", [=] { return windowButton(color, glyph, Look::Normal); }});
        images.append({base + "h.png", [=] { return windowButton(color, glyph, Look::Hover); }});
        images.append({base + "p.png", [=] { return windowButton(color, glyph, Look::Pressed); }});
    }
    const QColor idle("#A0A4AC");
    const QColor lit("#FFFFFF");
    images += {
        {"images/controls/mf_close_normal.png", [=] { return closeCross(20, idle, Qt::transparent); }},
        {"images/controls/mf_close_hover.png", [=] { return closeCross(20, lit, QColor("#3A3E4A")); }},
        {"images/controls/mf_close_push.png", [=] { return closeCross(20, lit, QColor("#D8270D")); }},
        {"images/common/mf_logo.png", [] { return productLogo(100, 20); }},
        {"images/common/mf_logo_small.png", [] { return productLogo(85, 17); }},
        {"images/common/mf_logo_medium.png", [] { return productLogo(95, 19); }},
        {"images/titlebar/history_n.png", [=] { return clock(idle); }},
        {"images/titlebar/history_h.png", [=] { return clock(lit); }},
        {"images/titlebar/feedback_mac_n.png", [=] { return speechBubble(idle); }},
        {"images/titlebar/feedback_mac_h.png", [=] { return speechBubble(lit); }},
        {"images/titlebar/close_n.png", [=] { return closeCross(20, idle, Qt::transparent); }},
        {"images/titlebar/close_h.png", [=] { return closeCross(20, lit, Qt::transparent); }},
        {"images/titlebar/gray_searchbtn_n.png", [=] { return magnifier(idle); }},
        {"images/titlebar/gray_searchbtn_h.png", [=] { return magnifier(lit); }},
        {"images/titlebar/search_delete.png", [=] { return trashCan(lit); }},
        {"images/titlebar/search_delete_n.png", [=] { return trashCan(idle); }},
        {"images/titlebar/usercenter_n.png", [] { return headAndShoulders(34, QColor("#C8CBD2")); }},
        {"images/common/loading_01.png", [] { return loadingTile(QColor("#D8270D")); }},
        {"images/common/gray_loading_01.png", [] { return loadingTile(QColor("#505560")); }},
        {"images/common/loading_02.png", [] { return loadingGround(); }},
        {"images/player/ktmessagebox_notokicon.png", [] { return notOk(); }},
    };
    return images;
}
