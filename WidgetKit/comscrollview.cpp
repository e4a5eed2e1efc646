#include "WidgetKit/comscrollview.h"

ComScrollView::ComScrollView(QWidget *parent) : QScrollArea(parent)
{
    initStyle();
}

void ComScrollView::initStyle()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setCursor(Qt::ArrowCursor);
}
