/*
 * Keeps a proxied session informed while it plays. Each segment number the engine reports queues a
 * monitor request, whose reply yields the cached position, download records and segment errors.
 * The records feed the automatic change, which sends its switch through the same slot as a manual
 * one. autoVariant and downloadRecords have no lock, so this must stay on the session thread.
 */
#include "StreamCore/hlssession/hlsproxythread.h"

#include "Common/base/comfile.h"
#include "StreamCore/hlssession/hlsproxyjson.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <mutex>
#include <QTimer>

using namespace hlsproxyjson;

void HlsProxyThread::sltUpdateCurrentSegmentNo(int currentSegNo)
{
    if (!usingProxy()) {
        HlsSinglePlayerThread::sltUpdateCurrentSegmentNo(currentSegNo);
        return;
    }
    qDebug() << "[OrvaPlayer]" << "sltUpdateCurrentSegmentNo" << currentSegNo;
    // The report returns at once; the monitor request runs from the loop, in report order.
    QTimer::singleShot(0, this, [this, currentSegNo] {
        // The number is passed on first, because the monitor request after it can block for up to
        // 10 seconds.
        emit sigNotifySegmentNoToFFmpeg(currentSegNo);
        monitorProxy();
    });
}

void HlsProxyThread::sltAddChangeBitrateTask(int index)
{
    if (!usingProxy()) {
        HlsSinglePlayerThread::sltAddChangeBitrateTask(index);
        return;
    }
    // A negative index asks for automatic choice and is sent to the proxy as it is; 0 or more pins
    // a variant. The mode changes even if the switch then fails.
    autoVariant = index < 0;
    qDebug() << "[OrvaPlayer]" << "proxy change variant, index:" << index;
    QString address;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        address = proxyAddress;
    }
    bool isObject = false;
    // Without an address no request is made; isObject stays false and the failure signal below
    // answers the caller.
    const QJsonObject reply = address.isEmpty()
        ? QJsonObject()
        : requestJson(address + QStringLiteral("?action=switch&index=") + QString::number(index), isObject);
    if (!isObject || toInt(reply.value(QStringLiteral("code")), -1) != 0) {
        emit sigChangeBitrateFailed();
        return;
    }
    // The old records were measured on the previous variant and would distort the next decision.
    downloadRecords.clear();
    // Takes the index the proxy reports, not the one asked for, which may be negative.
    currentVariantIndex.store(toInt(reply.value(QStringLiteral("newVariantIndex")), 0));
    emit sigHlsChangeBitrateSuccess(currentVariantIndex.load(), toInt(reply.value(QStringLiteral("newSegIndex")), 0));
}

void HlsProxyThread::writeEntryMessage(const QString &sip, const QString &cip, const QString &address)
{
    QString key;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        key = proxySessionKey;
    }
    ComFile::writePlaySessionMessage(key, {{QStringLiteral("tssip"), sip},
                                           {QStringLiteral("tscip"), cip},
                                           {QStringLiteral("tsUrl"), pathOf(address)}});
}

void HlsProxyThread::monitorProxy()
{
    QString address;
    QString key;
    QString kind;
    bool proxied = false;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        address = proxyAddress;
        key = proxySessionKey;
        kind = mediaType;
        proxied = useProxy;
    }
    if (address.isEmpty())
        return;
    bool isObject = false;
    const QJsonObject reply = requestJson(address + QStringLiteral("?action=monitor&sessionId=") + encode(key), isObject);
    // A failed monitor changes nothing, so getM3u8UpdateTime() keeps the time of the last good
    // reply.
    if (!isObject || toInt(reply.value(QStringLiteral("code")), -1) != 0)
        return;
    lastMonitorTime.store(QDateTime::currentMSecsSinceEpoch());

    const QString sip = reply.value(QStringLiteral("cdnsip")).toString();
    const QString cip = reply.value(QStringLiteral("cdncip")).toString();
    qDebug() << "[OrvaPlayer]" << "sip " << sip << "cip " << cip;
    ComFile::writePlaySessionMessage(key, {{QStringLiteral("cdnsip"), sip}, {QStringLiteral("cdncip"), cip}});

    // A stop clears useProxy but keeps the address, so a monitor queued earlier can still get
    // here; the base then says whether VOD is playing.
    const bool vod = proxied ? kind == QLatin1String("VOD") : HlsSinglePlayerThread::isPlayingVod();
    if (vod)
        emit sigCachedPositionChanged(secondsToMs(reply.value(QStringLiteral("preloadPos")).toDouble(0)));

    for (const QJsonValue &value : reply.value(QStringLiteral("tsDownload")).toArray()) {
        const QJsonObject entry = value.toObject();
        TsDownloadRecord record;
        record.tsSize = toInt(entry.value(QStringLiteral("tsSize")), 0);
        record.tsDuration = entry.value(QStringLiteral("tsDuration")).toDouble(0);
        record.tsDownloadTime = entry.value(QStringLiteral("tsDownloadTime")).toDouble(0);
        const QString origin = entry.value(QStringLiteral("originAddress")).toString();
        writeEntryMessage(entry.value(QStringLiteral("ts_cdnsip")).toString(), entry.value(QStringLiteral("ts_cdncip")).toString(), origin);
        qDebug() << "[OrvaPlayer]" << "ts download info: " << "ts size " << record.tsSize << "ts duration " << record.tsDuration
                 << "download time " << record.tsDownloadTime << " " << record.tsDuration / record.tsDownloadTime
                 << " address " << pathOf(origin);
        // Collected in manual mode too; autoChangeVariant() empties the list there.
        downloadRecords.append(record);
    }

    for (const QJsonValue &value : reply.value(QStringLiteral("httpError")).toArray()) {
        const QJsonObject entry = value.toObject();
        const int httpCode = toInt(entry.value(QStringLiteral("httpCode")), 0);
        const QString url = entry.value(QStringLiteral("url")).toString();
        writeEntryMessage(entry.value(QStringLiteral("ts_cdnsip")).toString(), entry.value(QStringLiteral("ts_cdncip")).toString(), url);
        qDebug() << "[OrvaPlayer]" << httpCode << "_" << pathOf(url) << "_" << entry.value(QStringLiteral("message")).toString();
        // An entry with 200 is recorded and logged but raises no error. A missing code reads as 0
        // and is reported as "C-0".
        if (httpCode != 200)
            emit sigHlsEventError(segmentErrorRecord(entry));
    }

    // Queued, because a variant change sends another blocking request.
    QTimer::singleShot(0, this, [this] { autoChangeVariant(); });
}

// For code 404 and httpData holding errcode 12 and errmsg "gone", the code is "C-404_12" and the
// message "C-404_gone". Without an errcode the code is "C-404" and the message ends in the entry's
// own text, or in the raw httpData for a 500.
OrvaError HlsProxyThread::segmentErrorRecord(const QJsonObject &entry)
{
    const int httpCode = toInt(entry.value(QStringLiteral("httpCode")), 0);
    const QString httpData = entry.value(QStringLiteral("httpData")).toString();
    OrvaError error;
    error.setErrType(ORVA_ERR_CDN_XP2P_TS_DOWNLOAD);
    QJsonObject data;
    if (parseObject(httpData, data) && data.contains(QStringLiteral("errcode"))) {
        error.setErrCode(QStringLiteral("C-%1_%2").arg(httpCode).arg(toInt(data.value(QStringLiteral("errcode")), 0)));
        error.setErrMsg(QStringLiteral("C-%1_%2").arg(httpCode).arg(data.value(QStringLiteral("errmsg")).toString()));
        return error;
    }
    error.setErrCode(QStringLiteral("C-%1").arg(httpCode));
    QString message = QStringLiteral("C-%1_%2").arg(httpCode).arg(httpCode == 500 ? httpData : entry.value(QStringLiteral("message")).toString());
    error.setErrMsg(message.remove(QStringLiteral("http://")).remove(QStringLiteral("https://")));
    return error;
}

void HlsProxyThread::autoChangeVariant()
{
    if (!autoVariant) {
        downloadRecords.clear();
        return;
    }
    const int n = downloadRecords.size();
    if (n < kMinRecords)
        return;
    int slow = 0;
    int fast = 0;
    for (const TsDownloadRecord &record : downloadRecords) {
        // Seconds of play per second of download: 10 s fetched in 6 s is about 1.7 and slow, in 4
        // s it is 2.5 and neither, in 0.5 s it is 20 and fast. A download time of 0 gives
        // infinity, which is fast, but 0 over 0 is NaN and counts as neither.
        const double ratio = record.tsDuration / record.tsDownloadTime;
        if (ratio < kSlowRatio)
            ++slow;
        else if (ratio >= kFastRatio)
            ++fast;
    }
    int step = 0;
    // One slow record is enough to step down, while stepping up needs all of them fast: four at 25
    // and one at 10 change nothing.
    if (slow > 0) {
        step = -1;
        qDebug() << "[OrvaPlayer]" << "auto down variant " << QString(59, QLatin1Char('@'));
    } else if (fast == n) {
        step = 1;
        qDebug() << "[OrvaPlayer]" << "auto up variant " << QString(59, QLatin1Char('@'));
    }
    // Emptied whatever the verdict, so the next one needs at least kMinRecords new downloads.
    downloadRecords.clear();
    int variants = 0;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        variants = allVariantInfo.size();
    }
    const int current = currentVariantIndex.load();
    // With 3 variants, 2 + 1 is held at 2 and 0 - 1 at 0, which ends below as no change. qMax
    // keeps the upper bound from falling under the lower one when the list is empty.
    const int target = qBound(0, current + step, qMax(0, variants - 1));
    // Without variants there is nothing to switch to.
    if (variants == 0 || target == current)
        return;
    sltAddChangeBitrateTask(target);
    // The slot takes the index of 0 or more for a manual choice and turns automatic mode off, so
    // it is turned on again here.
    autoVariant = true;
}
