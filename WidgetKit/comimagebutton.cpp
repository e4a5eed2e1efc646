#include "WidgetKit/comimagebutton.h"

#include <QPainter>
#include <QPixmap>

ComImageButton::ComImageButton(QWidget *parent) : ComButton(parent)
{
    initButton();
}

void ComImageButton::initButton()
{
    setFixedSize(100, 30);
    setAttribute(Qt::WA_TranslucentBackground);
    m_alwaysPress = false;
}

void ComImageButton::setNormalImage(const QString &path)
{
    m_normalImage = path;
    const QPixmap image(path);
    if (!image.isNull())
        setFixedSize(image.size());
    update();
}

void ComImageButton::setHoverImage(const QString &path)
{
    m_hoverImage = path;
    update();
}

void ComImageButton::setPressImage(const QString &path)
{
    m_pressImage = path;
    update();
}

void ComImageButton::setNormalHoverImage(const QString &normal, const QString &hover)
{
    setNormalImage(normal);
    setHoverImage(hover);
}

void ComImageButton::setAlwaysPress(bool alwaysPress)
{
    m_alwaysPress = alwaysPress;
    if (!alwaysPress)
        m_state = Normal;
    update();
}

void ComImageButton::paintEvent(QPaintEvent *)
{
    const QPixmap image(stateImage(m_state, m_alwaysPress, m_normalImage, m_hoverImage, m_pressImage));
    if (image.isNull())
        return;
    setFixedSize(image.size());
    QPainter painter(this);
    painter.drawPixmap(rect(), image);
}

void ComImageButton::mousePressEvent(QMouseEvent *event)
{
    m_state = Pressed;
    update();
    ComButton::mousePressEvent(event);
}

void ComImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_state = Hover;
    update();
    ComButton::mouseReleaseEvent(event);
}

void ComImageButton::enterEvent(QEvent *event)
{
    m_state = Hover;
    update();
    ComButton::enterEvent(event);
}

void ComImageButton::leaveEvent(QEvent *event)
{
    m_state = Normal;
    update();
    ComButton::leaveEvent(event);
}
