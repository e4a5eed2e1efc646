#include "PlayMetrics/rizazerirorodata.h"

#include "PlayMetrics/mediaplayerdata.h"
#include "PlayMetrics/playrecordfill.h"

#include <QDebug>

namespace {

PlayRecordFill::Rules builderRules()
{
    PlayRecordFill::Rules rules;
    rules.setDeviceId = true;
    rules.vodTitleWithId = true;
    rules.localVodCdnCode = false;
    rules.channelIdKey = false;
    return rules;
}

} // namespace

RizAzeriroroData::~RizAzeriroroData()
{
    qDebug() << "PlayMetrics Destruct" << "[" << "~RizAzeriroroData" << "]";
}

void RizAzeriroroData::clear()
{
    videoTypeCode = -1;
    statisticsData.clear();
}

void RizAzeriroroData::updateData(const MediaPlayerData &data, const OrvaMedia &media)
{
    const int32_t code = PlayRecordFill::codeOfMedia(media);
    videoTypeCode = code;
    if (code == PlayRecordFill::Unknown)
        return;
    PlayRecordFill::fromMedia(statisticsData, code, data, media, builderRules());
    updateVdnCdn(data.hlsCdnInfo);
    statisticsData.displayTitle = statisticsData.title;
}

void RizAzeriroroData::updateData(QString loadingData)
{
    qDebug() << "updateData" << "line:" << __LINE__ << "data: " << loadingData;
    if (!PlayRecordFill::fromLoadingJson(statisticsData, videoTypeCode, loadingData, builderRules()))
        qDebug() << "updateData" << "line:" << __LINE__;
}

void RizAzeriroroData::toTargetData(StatisticsTargetData *target) const
{
    if (!target)
        return;
    // The back-end's protocol: the target is really a pointer to a record pointer.
    auto **record = reinterpret_cast<_rizazerirorodata **>(target);
    *record = const_cast<_rizazerirorodata *>(&statisticsData);
}

QString RizAzeriroroData::toString() const
{
    return QString();
}

bool RizAzeriroroData::isPlayingAd()
{
    return false;
}

int32_t RizAzeriroroData::media2VideoType(const OrvaMedia &media)
{
    return PlayRecordFill::codeOfMedia(media);
}

void RizAzeriroroData::updateVdnCdn(const std::string &cdnJson)
{
    PlayRecordFill::applyCdnJson(statisticsData, cdnJson);
}
