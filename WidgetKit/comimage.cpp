#include "WidgetKit/comimage.h"

#include <QPainter>
#include <QPixmap>

ComImage::ComImage(QWidget *parent) : QLabel(parent)
{
    setFixedSize(100, 40);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::ArrowCursor);
}

ComImage::ComImage(const QString &path, QWidget *parent) : ComImage(parent)
{
    m_image = path;
}

void ComImage::setImage(const QString &path)
{
    m_image = path;
    const QPixmap image(path);
    if (!image.isNull())
        setFixedSize(image.size());
    update();
}

void ComImage::paintEvent(QPaintEvent *event)
{
    if (m_image.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(m_image));
}
