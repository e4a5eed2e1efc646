#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QColor>
#include <QWidget>

// A panel filled with one colour.
class WIDGETKIT_EXPORT ComPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ComPanel(QWidget *parent = nullptr);

    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
