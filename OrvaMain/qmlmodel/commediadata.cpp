#include "commediadata.h"

#include "comserverconfig.h"
#include "notavailable.h"

ComMediaData::ComMediaData(QObject *parent) : QObject(parent)
{
}

void ComMediaData::setSPACEKeyEnable(bool)
{
    logNotAvailable(__FUNCTION__);
}

bool ComMediaData::isUseRedBtn()
{
    return ComServerConfig::instance()->get_skin_is_red();
}

bool ComMediaData::getHasStartPageAd()
{
    logNotAvailable(__FUNCTION__);
    return false;
}

int ComMediaData::getChannelVipFlag(QString)
{
    logNotAvailable(__FUNCTION__);
    return -1;
}

void ComMediaData::setLastLiveBitrate(QString)
{
    logNotAvailable(__FUNCTION__);
}

QString ComMediaData::getSharedUrls()
{
    logNotAvailable(__FUNCTION__);
    return QString();
}
