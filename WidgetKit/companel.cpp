#include "WidgetKit/companel.h"

#include <QPainter>

ComPanel::ComPanel(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);
}

void ComPanel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ComPanel::paintEvent(QPaintEvent *)
{
    if (!m_color.isValid())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), m_color);
}
