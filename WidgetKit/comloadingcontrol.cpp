#include "WidgetKit/comloadingcontrol.h"

#include <QMovie>

ComLoadingControl::ComLoadingControl(QWidget *parent) : QLabel(parent)
{
}

ComLoadingControl::ComLoadingControl(QWidget *parent, const QString &path) : QLabel(parent)
{
    setLoadingImage(path);
}

void ComLoadingControl::setLoadingImage(const QString &path)
{
    QMovie *previous = movie();
    auto *movie = new QMovie(path, QByteArray(), this);
    setMovie(movie);
    delete previous;
    movie->start();
}
