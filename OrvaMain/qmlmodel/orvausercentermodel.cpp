#include "orvausercentermodel.h"

#include "commodelbufferdata.h"
#include "notavailable.h"
#include "urlmanager.h"

OrvaUserCenterModel::OrvaUserCenterModel(ITaskHub *taskHub, QObject *parent) : ComModel(taskHub, parent)
{
}

void OrvaUserCenterModel::reqGetAutoLogInfo()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaUserCenterModel::reqInitDownloadControler()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaUserCenterModel::reqIsRunBookTimer()
{
    logNotAvailable(__FUNCTION__);
}

bool OrvaUserCenterModel::reqIsLoad()
{
    return m_bufferData && m_bufferData->isLogined();
}

void OrvaUserCenterModel::reqNotAllowLoad(int nType)
{
    emit sigLoadWarning(nType);
}

void OrvaUserCenterModel::reqClearCookies()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaUserCenterModel::reqSetFeedbackClick(bool)
{
    logNotAvailable(__FUNCTION__);
}

QString OrvaUserCenterModel::reqGetMainUrl(int urlType)
{
    if (urlType < UrlManager::GLOBAL_CONFIG_WINXP_URL || urlType > UrlManager::UNKNOW_URL)
        return QString();
    return UrlManager::instance()->mainUrlWithData(static_cast<UrlManager::URL_TYPE>(urlType));
}

void OrvaUserCenterModel::setPaymentUserInfo(QString paymentInfo)
{
    if (m_bufferData)
        m_bufferData->setPaymentInfo(paymentInfo);
}
