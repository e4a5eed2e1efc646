/*
 * Turns a JSON list of video adverts into player slices, click records and one shared report plan.
 * The kind has to be set before the text arrives, because it decides whether the slices go to the
 * record about to play or into a queued advert media. m_totalSeconds grows item by item: during
 * the loop it is the start of the current item, afterwards the length of the list. The plan then
 * waits for startPasterMonitor.
 */
#include "OrvaMain/qmlmodel/ad/adpaster.h"

#include "Common/config/bitrateconfig.h"
#include "Common/toolkit/comtool.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>
#include <QJsonDocument>
#include <climits>
#include <memory>

AdPaster::AdPaster(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent) {}

AdPaster::~AdPaster()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdPaster" << "]";
}

void AdPaster::CloseAd()
{
    m_active = false;
    ClearMonitorData();
}

void AdPaster::slotSetAdvertData(QString, QJsonObject)
{
    m_active = false;
}

QString AdPaster::streamToBitrate(const std::string &streamName)
{
    if (streamName.empty())
        return QString();
    return BitrateConfig::instance()->GetBitrateTypeFromChapter(QString::fromStdString(streamName));
}

void AdPaster::slotSetAdvertData(const std::string &text)
{
    // Items add their events one by one, so the plan of the previous list has to go first. The
    // after-advert flag and the total are reset here too, before the early return, so an empty
    // list leaves neither behind.
    ClearMonitorData();
    if (m_mediaData)
        m_mediaData->setHasAfterAd(false);
    m_totalSeconds = 0;

    // Text that does not parse gives an empty array and ends at the same return as an empty list.
    const QJsonArray items = QJsonDocument::fromJson(QByteArray::fromStdString(text)).array();
    if (items.isEmpty())
        return;
    // Every kind but AD_PRECEDE takes the post-roll path, the base's default included. media stays
    // null for a pre-roll and is only touched on the other path.
    const bool preRoll = m_adType == AD_PRECEDE;
    std::shared_ptr<OrvaMedia> media;
    if (!preRoll) {
        media = std::make_shared<OrvaMedia>();
        media->type = OrvaMedia::Type_Ad;
        media->noHlsCache = 1;
    }
    std::vector<OrvaMediaSlice> slices;
    std::vector<PasterAdvert> records;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        PasterAdvert record;
        // The duration is expected as a JSON string: "15" gives 15, while a bare number or other
        // text gives 0.
        record.duration = item.value(QLatin1String("duration")).toString().toInt();
        record.type = item.value(QLatin1String("type")).toString().toStdString();
        record.url = item.value(QLatin1String("url")).toString().toStdString();
        record.clickUrl = item.value(QLatin1String("click")).toString().toStdString();
        record.eventType = item.value(QLatin1String("eventype")).toString().toStdString();
        records.push_back(record);
        // Set before the events are added, as SetMonitorData has no vendor argument. After the
        // loop it names the last item's vendor.
        m_vendor = QString::fromStdString(record.eventType);
        // The total still excludes this item, so it is the item's offset. With durations 15 and
        // 30, the second item's events are placed from offset 15 and the total ends at 45.
        if (item.contains(QLatin1String("events")))
            SetMonitorData(item.value(QLatin1String("events")).toArray(), m_totalSeconds, record.duration);

        OrvaMediaSlice slice;
        slice.duration = record.duration;
        if (item.contains(QLatin1String("default_stream")))
            slice.bitrate = streamToBitrate(item.value(QLatin1String("default_stream")).toString().toStdString());
        slice.url = QString::fromStdString(record.url);
        if (preRoll)
            slices.push_back(slice);
        else
            media->slices.push_back(slice);
        // Durations come from the advert server: the sum must not wrap.
        m_totalSeconds = int(qBound<qint64>(0, qint64(m_totalSeconds) + record.duration, INT_MAX));
    }
    if (m_mediaData) {
        if (preRoll) {
            m_mediaData->parsePasterAdvertData(slices, m_totalSeconds, true);
        } else {
            m_mediaData->setHasAfterAd(true);
            m_mediaData->appendMedia(media);
            m_mediaData->parsePasterAdvertData(m_totalSeconds);
        }
        m_mediaData->setPasterAdData(records);
    }
}

void AdPaster::startPasterMonitor()
{
    // With no reports planned the monitor is not started at all.
    if (!m_plan.empty())
        StartMonitor();
}

void AdPaster::ClickAdvert(int second)
{
    if (second < 1 || second > m_totalSeconds)
        return;
    int passed = 0;
    for (const AdCall &call : m_adCalls) {
        passed += call.duration;
        if (passed >= second) {
            ComTool::openUrlWithBorwer(call.click.toStdString());
            return;
        }
    }
}

void AdPaster::slotPlayAdAfter()
{
    emit sigPlayAdvert(m_adCalls, m_totalSeconds, m_adType);
}
