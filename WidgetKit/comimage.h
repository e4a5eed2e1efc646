#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QLabel>
#include <QString>

// A label that shows one image scaled to its size.
class WIDGETKIT_EXPORT ComImage : public QLabel
{
    Q_OBJECT

public:
    explicit ComImage(QWidget *parent = nullptr);
    ComImage(const QString &path, QWidget *parent = nullptr);

    void setImage(const QString &path);
    QString image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_image;
};
