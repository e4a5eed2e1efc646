#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QScrollArea>

// A frameless scroll area that always scrolls vertically and never horizontally.
class WIDGETKIT_EXPORT ComScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit ComScrollView(QWidget *parent = nullptr);

protected:
    virtual void initStyle();
};
