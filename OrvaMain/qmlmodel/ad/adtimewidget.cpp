/*
 * Sets the kind to AD_TIME; the rest is inherited or empty.
 */
#include "OrvaMain/qmlmodel/ad/adtimewidget.h"

AdTimeWidget::AdTimeWidget(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent)
{
    m_adType = AD_TIME;
}
