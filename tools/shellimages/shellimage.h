#pragma once

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

// One picture of the interface: its resource path and how it is drawn.
struct ShellImage
{
    QString path;
    std::function<QImage()> draw;
};

// The program's pictures, under OrvaMain/local.
QVector<ShellImage> shellImages();
// The widget library's pictures, under WidgetKit.
QVector<ShellImage> widgetKitImages();
