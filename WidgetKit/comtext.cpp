#include "WidgetKit/comtext.h"

#include <QPainter>

ComText::ComText(QWidget *parent) : QLabel(parent)
{
}

ComText::ComText(const QString &text, QWidget *parent) : QLabel(text, parent)
{
}

void ComText::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void ComText::setTextColor(const QColor &color)
{
    m_text = color;
    update();
}

void ComText::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), m_background);
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_text);
    setPalette(palette);
    QLabel::paintEvent(event);
}
