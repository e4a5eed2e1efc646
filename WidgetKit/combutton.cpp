#include "combutton.h"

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
