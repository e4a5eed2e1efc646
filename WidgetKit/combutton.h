#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QPushButton>

// Base of the painted buttons: the mouse state they paint and the always-pressed look.
class WIDGETKIT_EXPORT ComButton : public QPushButton
{
    Q_OBJECT

public:
    enum State { Initial = 0, Normal = 1, Hover = 2, Pressed = 3 };

    explicit ComButton(QWidget *parent = nullptr);

    // The image the state shows: pressed (or always pressed), hover, else normal.
    static QString stateImage(int state, bool alwaysPress, const QString &normal, const QString &hover,
                              const QString &press);

    virtual void setAlwaysPress(bool alwaysPress);
    virtual bool getPressed();
    int state() const { return m_state; }

protected:
    virtual void initButton();

    int m_state = Initial;
    bool m_alwaysPress = false;
};
