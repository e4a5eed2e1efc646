#pragma once

#include "WidgetKit/combutton.h"

#include <QColor>

// A flat coloured button that reacts when the mouse goes down, whichever button it is.
class WIDGETKIT_EXPORT ComPaintButton : public ComButton
{
    Q_OBJECT

public:
    explicit ComPaintButton(QWidget *parent = nullptr);
    explicit ComPaintButton(const QString &text, QWidget *parent = nullptr);

    void setNormalColor(const QColor &color) { m_normal = color; }
    void setHoverColor(const QColor &color) { m_hover = color; }
    void setPressColor(const QColor &color) { m_press = color; }
    void setTextNormalColor(const QColor &color) { m_textNormal = color; }
    void setTextHoverColor(const QColor &color) { m_textHover = color; }
    void setTextPressColor(const QColor &color) { m_textPress = color; }
    void setAlwaysPress(bool alwaysPress) override;

protected:
    void initButton() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_normal;
    QColor m_hover;
    QColor m_press;
    QColor m_textNormal;
    QColor m_textHover;
    QColor m_textPress;
};
