#include "WidgetKit/comimagepanel.h"

#include "WidgetKit/combutton.h"

#include <QPainter>
#include <QPixmap>

ComImagePanel::ComImagePanel(QWidget *parent) : QWidget(parent)
{
    initWidget();
}

void ComImagePanel::initWidget()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(30, 100);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ComImagePanel::setAlwaysPress(bool alwaysPress)
{
    m_alwaysPress = alwaysPress;
    if (!alwaysPress)
        m_state = ComButton::Normal;
    update();
}

void ComImagePanel::paintEvent(QPaintEvent *)
{
    const QPixmap image(
        ComButton::stateImage(m_state, m_alwaysPress, m_normalImage, m_hoverImage, m_pressImage));
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), image);
}

void ComImagePanel::mousePressEvent(QMouseEvent *)
{
    m_state = ComButton::Pressed;
    update();
}

void ComImagePanel::mouseReleaseEvent(QMouseEvent *)
{
    m_state = ComButton::Hover;
    update();
    emit clicked();
}

void ComImagePanel::mouseMoveEvent(QMouseEvent *)
{
}

void ComImagePanel::enterEvent(QEvent *)
{
    m_state = ComButton::Hover;
    update();
}

void ComImagePanel::leaveEvent(QEvent *)
{
    m_state = ComButton::Normal;
    update();
}
