#pragma once

#include "WidgetKit/widgetkit_global.h"

#include <QString>
#include <QWidget>

// A small frameless image window that behaves like an image button.
class WIDGETKIT_EXPORT ComImagePanel : public QWidget
{
    Q_OBJECT

public:
    explicit ComImagePanel(QWidget *parent = nullptr);

    void initWidget();
    void setNormalImage(const QString &path) { m_normalImage = path; }
    void setHoverImage(const QString &path) { m_hoverImage = path; }
    void setPressImage(const QString &path) { m_pressImage = path; }
    void setAlwaysPress(bool alwaysPress);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_normalImage;
    QString m_hoverImage;
    QString m_pressImage;
    int m_state = 0;
    bool m_alwaysPress = false;
};
