#include "WidgetKit/compaintbutton.h"

#include <QPainter>

ComPaintButton::ComPaintButton(QWidget *parent) : ComButton(parent)
{
    initButton();
}

ComPaintButton::ComPaintButton(const QString &text, QWidget *parent) : ComPaintButton(parent)
{
    setText(text);
}

void ComPaintButton::initButton()
{
    setCursor(Qt::PointingHandCursor);
    // Without "border:none" the Linux styles draw their own dark bevel over the painted colour.
    setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    setContentsMargins(0, 0, 0, 0);
    m_alwaysPress = false;
    m_normal = QColor(QStringLiteral("#009BE4"));
    m_hover = QColor(QStringLiteral("#185BFF"));
    m_press = QColor(QStringLiteral("#0042E4"));
    m_textNormal = m_textHover = m_textPress = QColor(Qt::white);
}

void ComPaintButton::setAlwaysPress(bool alwaysPress)
{
    m_alwaysPress = alwaysPress;
    if (!alwaysPress)
        m_state = Normal;
    update();
}

void ComPaintButton::paintEvent(QPaintEvent *event)
{
    const int state = m_alwaysPress ? Pressed : m_state;
    QColor background = m_normal;
    QColor text = m_textNormal;
    if (state == Hover) {
        background = m_hover;
        text = m_textHover;
    } else if (state == Pressed) {
        background = m_press;
        text = m_textPress;
    }
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), background);
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, text);
    setPalette(palette);
    ComButton::paintEvent(event);
}

void ComPaintButton::mousePressEvent(QMouseEvent *)
{
    // The click is the press itself, for any mouse button; the push button's own
    // press and release handling is bypassed so no second click follows.
    m_state = Pressed;
    update();
    emit clicked(false);
}

void ComPaintButton::mouseReleaseEvent(QMouseEvent *)
{
    m_state = Hover;
    update();
}

void ComPaintButton::enterEvent(QEvent *event)
{
    m_state = Hover;
    update();
    ComButton::enterEvent(event);
}

void ComPaintButton::leaveEvent(QEvent *event)
{
    m_state = Normal;
    update();
    ComButton::leaveEvent(event);
}
