/*
 * Stacks widgets in a single grid cell; addWidget makes the layout through Init when there is
 * none, and a repeated Init changes nothing.
 */
#include "StreamCore/renderwidget.h"

#include <QGridLayout>

RenderWidget::RenderWidget(QWidget *parent)
    : QWidget(parent)
{
}

RenderWidget::~RenderWidget() = default;

void RenderWidget::Init()
{
    if (layout())
        return;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
}

void RenderWidget::addWidget(QWidget *widget)
{
    if (!layout())
        Init();
    // Under a layout of another kind the widget is not added.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(widget, 0, 0);
}
