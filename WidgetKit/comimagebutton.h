#pragma once

#include "WidgetKit/combutton.h"

#include <QString>

// A button drawn from one image per state; it takes the size of the image it shows.
class WIDGETKIT_EXPORT ComImageButton : public ComButton
{
    Q_OBJECT

public:
    explicit ComImageButton(QWidget *parent = nullptr);

    void setNormalImage(const QString &path);
    void setHoverImage(const QString &path);
    void setPressImage(const QString &path);
    void setNormalHoverImage(const QString &normal, const QString &hover);
    void setAlwaysPress(bool alwaysPress) override;

protected:
    void initButton() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_normalImage;
    QString m_hoverImage;
    QString m_pressImage;
};
