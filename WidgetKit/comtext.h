#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QColor>
#include <QLabel>

// A label with its own background and text colours.
class WIDGETKIT_EXPORT ComText : public QLabel
{
    Q_OBJECT

public:
    explicit ComText(QWidget *parent = nullptr);
    explicit ComText(const QString &text, QWidget *parent = nullptr);

    void setBackgroundColor(const QColor &color);
    void setTextColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background{Qt::white};
    QColor m_text{Qt::black};
};
