#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QWidget>

// A plain dark window that the resize monitor can be told to handle.
class WIDGETKIT_EXPORT ComWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ComWidget(QWidget *parent = nullptr);

    void setMoveWindow(bool canMove);
    void setResizeWindow(bool canResize);

protected:
    virtual void initUI();
    virtual void initStyle();
};
