#include "WidgetKit/comwidget.h"

#include "WidgetKit/widgetkit.h"

#include <QVariant>

ComWidget::ComWidget(QWidget *parent) : QWidget(parent)
{
    initStyle();
}

void ComWidget::setMoveWindow(bool canMove)
{
    setProperty("CanMove", canMove);
}

void ComWidget::setResizeWindow(bool canResize)
{
    setProperty("CanResize", canResize);
}

void ComWidget::initUI()
{
}

void ComWidget::initStyle()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(MainFrame_bk_color));
    setPalette(palette);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
}
