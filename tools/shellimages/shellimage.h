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

QVector<ShellImage> shellImages();
