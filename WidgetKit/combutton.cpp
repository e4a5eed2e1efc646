#include "WidgetKit/combutton.h"

ComButton::ComButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::ArrowCursor);
}

void ComButton::setAlwaysPress(bool)
{
}

bool ComButton::getPressed()
{
    return m_alwaysPress;
}

void ComButton::initButton()
{
}

QString ComButton::stateImage(int state, bool alwaysPress, const QString &normal, const QString &hover,
                              const QString &press)
{
    if (alwaysPress || state == Pressed)
        return press;
    if (state == Hover)
        return hover;
    return normal;
}
