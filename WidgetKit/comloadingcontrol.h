#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QLabel>

// A label that plays a loading animation.
class WIDGETKIT_EXPORT ComLoadingControl : public QLabel
{
    Q_OBJECT

public:
    explicit ComLoadingControl(QWidget *parent = nullptr);
    ComLoadingControl(QWidget *parent, const QString &path);

    void setLoadingImage(const QString &path);
};
