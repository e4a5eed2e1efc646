#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QVector>
#include <functional>

// One picture of the interface: its resource path and how it is drawn.
struct ShellImage
{
    QString path;
    std::function<QImage()> draw;
};

// A transparent picture to draw on.
QImage canvas(int w, int h);

// A transparent picture of w x h with what draw paints, smoothed.
template <typename Draw>
QImage drawn(int w, int h, Draw draw)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}
// Head and shoulders on a round ground: the default user pictures.
QImage headAndShoulders(int size, QColor figure);
// The window frame's pictures (window buttons, title bar, logos, loading, dialogs).
QVector<ShellImage> frameImages();
// The dialogs' pictures (feedback, login, puzzle).
QVector<ShellImage> dialogImages();
// The video library's pictures (refresh, programme list, membership badges, expander).
QVector<ShellImage> libraryImages();
// The download pages' pictures (state marks, delete button, ticks, episode buttons).
QVector<ShellImage> downloadImages();
// The advert views' pictures (close button, advert mark, countdown sound button).
QVector<ShellImage> advertImages();
// The user center's and the web pages' pictures (empty lists, snapshots, the error page).
QVector<ShellImage> userCenterImages();
// The program's pictures, under OrvaMain/local.
QVector<ShellImage> shellImages();
// The widget library's pictures, under WidgetKit.
QVector<ShellImage> widgetKitImages();
