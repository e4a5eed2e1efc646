#include "StreamCore/hlssession/hlsproxythread.h"

#include "Common/base/comfile.h"
#include "Common/config/comserverconfig.h"
#include "Common/log/comlogredact.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/nettool/logredact.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "StreamCore/hlssession/hlsproxyjson.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <limits>
#include <mutex>

using namespace hlsproxyjson;

namespace {

QString maskedUrl(const QString &url)
{
    return QString::fromStdString(LogRedact::url(url.toStdString()));
}

QString withoutSchemes(QString text)
{
    return text.remove(QStringLiteral("http://")).remove(QStringLiteral("https://"));
}

} // namespace

HlsProxyThread::HlsProxyThread()
{
    // The result is not needed here: false can also mean that a child is already alive, and a
    // start looks up the port for itself.
    HlsProxyLauncher::launchIfNeeded();
    // Started only now, so that run() wires the requests to this class's slots.
    start(QThread::InheritPriority);
    waitUntilReady();
}

HlsProxyThread::~HlsProxyThread() = default;

void HlsProxyThread::setProxyProgram(const QString &path)
{
    HlsProxyLauncher::setProgram(path);
}

qint64 HlsProxyThread::secondsToMs(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return 0;
    const double ms = seconds * 1000.0;
    // 2^63 is the first double beyond the 64-bit range.
    if (ms >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    // The cast drops the fraction: 1.5 seconds give 1500 and 0.0004 seconds give 0. The checks
    // above keep out NaN, infinity and values too large to convert.
    return qint64(ms);
}

bool HlsProxyThread::usingProxy() const
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return useProxy;
}

bool HlsProxyThread::proxyAnswers() const
{
    int port = 0;
    {
        // Copied so that the mutex is free during the request below; the getters would otherwise
        // wait for it too.
        std::lock_guard<std::mutex> lock(dataMutex);
        port = proxyPort;
    }
    // A failed port lookup stores -1, which ends here without a request. Asking for the child also
    // reaps an ended one and logs how it ended.
    if (port <= 0 || !HlsProxyLauncher::isChildAlive())
        return false;
    // Any action the control route does not know is answered at once with a refusal.
    const std::string body = ComNetTool::GetHttpInfo(
        QStringLiteral("http://127.0.0.1:%1/hls_proxy_manager?action=alive").arg(port).toStdString(), "GET",
        kAnswerCheckSeconds, std::string());
    QJsonObject object;
    // The code in the reply is not looked at: a refusal is still a JSON object and proves that the
    // proxy is serving.
    return parseObject(QString::fromUtf8(body.data(), int(body.size())), object);
}

// On a failed request or a reply that is no object, isObject is false and the result is empty, so
// lookups in it yield their defaults. The raw reply goes to text in both cases, for the caller's
// error message.
QJsonObject HlsProxyThread::requestJson(const QString &url, bool &isObject, QString *text)
{
    const std::string body = ComNetTool::GetHttpInfo(url.toStdString(), "GET", kRequestTimeoutSeconds, std::string());
    const QString reply = QString::fromUtf8(body.data(), int(body.size()));
    if (text)
        *text = reply;
    QJsonObject object;
    isObject = parseObject(reply, object);
    return object;
}

// The list must not be empty, as first() is called on it. Text values go through encode, because
// an address with its own "&" or "=" would otherwise split into extra parameters of this query.
QString HlsProxyThread::startRequestUrl(int port, const QStringList &playerUrl, int defaultBitrate, int mediaType)
{
    const QString clientSid = QString::fromStdString(ComFile::getMemoryContent("Statistics/client_sid"));
    QString url = QStringLiteral("http://127.0.0.1:%1/hls_proxy_manager?action=start").arg(port);
    url += QStringLiteral("&originAddress=") + encode(playerUrl.first());
    url += QStringLiteral("&sessionId=") + encode(getSessionKey());
    url += QStringLiteral("&defaultVariant=") + QString::number(defaultBitrate);
    url += QStringLiteral("&mediaType=") + QString::number(mediaType);
    url += QStringLiteral("&beginTime=") + QString::number(getBeginTime());
    url += QStringLiteral("&clientSid=") + encode(clientSid);
    url += QStringLiteral("&appVersion=") + encode(ComVersionInfo::instance()->getOrvaFileVersion());
    url += QStringLiteral("&systemVersion=") + encode(QString::fromStdString(ComTool::getSystemInfo()));
    if (playerUrl.size() >= 2)
        url += QStringLiteral("&originAddress1=") + encode(playerUrl.at(1));
    return url;
}

void HlsProxyThread::sltStartHlsPlay(QStringList playerUrl, int defaultBitrate, int mediaType)
{
    qDebug() << "[OrvaPlayer]" << "sltStartHlsPlay";
    // Whatever ran before ends first; a proxied session is stopped at the proxy too.
    sltStopHlsPlay();
    if (startThroughProxy(playerUrl, defaultBitrate, mediaType))
        return;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        useProxy = false;
    }
    HlsSinglePlayerThread::sltStartHlsPlay(playerUrl, defaultBitrate, mediaType);
}

bool HlsProxyThread::startThroughProxy(const QStringList &playerUrl, int defaultBitrate, int mediaType)
{
    // A start needs an address; without one the cache answers as it does.
    const bool comingBack = waitForNewChild.exchange(false);
    // The flag has been taken by now even if this returns, so one lost child buys the longer wait
    // for one start at most.
    if (playerUrl.isEmpty() || !ComServerConfig::instance()->getUseHlsProxy())
        return false;
    int port = HlsProxyLauncher::lookupPort();
    // A play that lost its proxy comes back through a new one rather than the cache.
    if (port < 0 && comingBack && HlsProxyLauncher::launchIfNeeded()) {
        // Reached when a child was started just now. If launchIfNeeded() declined, because a child
        // is alive or the last launch is under 5000 ms old, there is no wait and the session falls
        // back.
        QElapsedTimer waited;
        waited.start();
        // Polls every 50 ms for up to about 3000 ms and blocks the session thread meanwhile. The
        // lookup gives -1 until a port in range with a live process behind it is published.
        while (port < 0 && waited.elapsed() < kNewChildWaitMs) {
            QThread::msleep(50);
            port = HlsProxyLauncher::lookupPort();
        }
    }
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        // Stored even when it is -1, so that proxyAnswers() does not go on asking the port of an
        // earlier session.
        proxyPort = port;
    }
    if (port < 0) {
        // The error is reported although the play goes on: false makes the caller start the base's
        // cache.
        emit sigHlsEventError(OrvaError(ORVA_ERR_META_HLS_PROXY, QStringLiteral("hls proxy server is not avaliable")));
        qDebug() << "[OrvaPlayer]" << "hls proxy server is not available";
        // Not waited for; it gives a later start a proxy to find. After a launch a few lines up,
        // the relaunch interval keeps this from starting a second child.
        HlsProxyLauncher::launchIfNeeded();
        return false;
    }
    const QString key = getSessionKey();
    qDebug() << "[OrvaPlayer]" << "~~~~~~~~~~~~~~~~~~start hls proxy " << key;
    const QString url = startRequestUrl(port, playerUrl, defaultBitrate, mediaType);
    bool isObject = false;
    QString text;
    playtrace::mark("hls proxy start request");
    // Blocks for up to kRequestTimeoutSeconds. The caller's stop has left useProxy false, so the
    // getters answer from the base during that time.
    const QJsonObject reply = requestJson(url, isObject, &text);
    playtrace::mark("hls proxy start answer");
    if (!isObject) {
        qDebug() << "[OrvaPlayer]" << "sltStartHlsPlay" << "line:" << __LINE__ << maskedUrl(url) << ":" << redactLogSecrets(text);
        emit sigHlsEventError(OrvaError(ORVA_ERR_META_HLS_PROXY,
                                        text.isEmpty() ? QStringLiteral("start hls proxy request failed") : text));
        return false;
    }
    // A missing code, or one that is not a whole number, reads as -1 and is a refusal as well.
    if (toInt(reply.value(QStringLiteral("code")), -1) != 0) {
        // A stream neither the proxy nor the cache carries plays from its address at once: the
        // cache would only read its master again to refuse it.
        if (reply.value(QStringLiteral("notCarried")).toBool()) {
            // True keeps the caller from starting the cache. useProxy stays false, so a later stop
            // goes to the base and not to the proxy.
            emit sigHlsNotCarried(key);
            return true;
        }
        reportRefusal(reply, key);
        return false;
    }

    const QString address = reply.value(QStringLiteral("proxyAddress")).toString();
    setPlayMediaType(mediaType);
    setCurrentPlayerUrl(playerUrl.first());
    {
        // One lock covers the whole set, so a getter that sees useProxy true also sees this
        // session's address and times rather than a mix of two sessions.
        std::lock_guard<std::mutex> lock(dataMutex);
        useProxy = true;
        proxySessionKey = key;
        allVariantInfo = reply.value(QStringLiteral("allVariantInfo")).toArray();
        proxyAddress = address;
        // The parameter hides the member here: the parameter is the number the engine asked with,
        // the member is the proxy's text, compared with "VOD" later.
        this->mediaType = reply.value(QStringLiteral("mediaType")).toString();
        vodDuration = reply.value(QStringLiteral("initVariantDuration")).toDouble(0);
        vodStartPos = reply.value(QStringLiteral("initVariantStartTime")).toDouble(0);
    }
    currentVariantIndex.store(toInt(reply.value(QStringLiteral("initVariantIndex")), 0));
    // A positive default bitrate keeps the variant as chosen; with 0 or less and media type 1
    // autoChangeVariant() may move it.
    autoVariant = mediaType == 1 && defaultBitrate <= 0;
    downloadRecords.clear();
    // Recorded before the engine hears of the session, so that what it reads next is complete.
    ComFile::writePlaySessionMessage(key, {{QStringLiteral("playUrl"), playerUrl.first()},
                                           {QStringLiteral("cdnsip"), reply.value(QStringLiteral("cdnsip")).toString()},
                                           {QStringLiteral("cdncip"), reply.value(QStringLiteral("cdncip")).toString()},
                                           {QStringLiteral("tsUrl"), reply.value(QStringLiteral("address")).toString()}});
    // Emitted last, because a receiver may call the getters straight away and must find the fields
    // filled.
    emit sigHlsCreateSuccess(key, address);
    return true;
}

// The message may itself be JSON text. With errcode 7, httpcode 403 and errmsg "denied" the error
// code becomes "C-403_7" and the error message "C-403_denied". Any other message is passed on as
// plain text without its URL schemes.
void HlsProxyThread::reportRefusal(const QJsonObject &reply, const QString &key)
{
    const QString message = reply.value(QStringLiteral("message")).toString();
    QJsonObject detail;
    if (message.contains(QLatin1String("errcode")) && parseObject(message, detail)) {
        const int errcode = toInt(detail.value(QStringLiteral("errcode")), 0);
        const int httpcode = toInt(detail.value(QStringLiteral("httpcode")), 0);
        const QString errmsg = detail.value(QStringLiteral("errmsg")).toString();
        ComFile::writePlaySessionMessage(key, {{QStringLiteral("cdnsip"), detail.value(QStringLiteral("cdnsip")).toString()},
                                               {QStringLiteral("cdncip"), detail.value(QStringLiteral("cdncip")).toString()},
                                               {QStringLiteral("tsUrl"), pathOf(detail.value(QStringLiteral("httpurl")).toString())}});
        OrvaError error;
        error.setVSFcodeFlag(1);
        error.setErrType(ORVA_ERR_CDN_XP2P_TS_DOWNLOAD);
        error.setErrCode(QStringLiteral("C-%1_%2").arg(httpcode).arg(errcode));
        error.setErrMsg(QStringLiteral("C-%1_%2").arg(httpcode).arg(errmsg));
        emit sigHlsEventError(error);
        return;
    }
    emit sigHlsEventError(OrvaError(ORVA_ERR_META_HLS_PROXY, withoutSchemes(message)));
}

void HlsProxyThread::sltStopHlsPlay()
{
    if (!usingProxy()) {
        HlsSinglePlayerThread::sltStopHlsPlay();
        return;
    }
    downloadRecords.clear();
    QString key;
    QString address;
    int port = 0;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        // Cleared before the request, so that the getters turn to the base while it blocks and a
        // repeated stop does not reach the proxy twice. The key, address and port are copied in
        // the same lock, since the request needs them.
        useProxy = false;
        key = proxySessionKey;
        address = proxyAddress;
        port = proxyPort;
    }
    qDebug() << "[OrvaPlayer]" << "~~~~~~~~~~~~~~~~~~stop hls proxy " << key << " address " << maskedUrl(address);
    bool isObject = false;
    // The reply is just logged: the session counts as ended here whether or not the proxy
    // answered.
    const QJsonObject reply = requestJson(
        QStringLiteral("http://127.0.0.1:%1/hls_proxy_manager?action=stop&sessionId=%2").arg(port).arg(encode(key)), isObject);
    qDebug() << "[OrvaPlayer]" << "stop proxy result " << reply.value(QStringLiteral("message")).toString();
}

void HlsProxyThread::sltAddSeekTask(qint64 pos)
{
    if (!usingProxy()) {
        HlsSinglePlayerThread::sltAddSeekTask(pos);
        return;
    }
    QString kind;
    QString address;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        kind = mediaType;
        address = proxyAddress;
    }
    // This case reports an error and then still emits ready, whereas a seek that the proxy fails
    // emits sigHlsSeekFailed from the loop.
    if (kind != QLatin1String("VOD") || address.isEmpty()) {
        emit sigHlsEventError(OrvaError(ORVA_ERR_CDN_HLS_SEEK, kind != QLatin1String("VOD")
                                                                   ? QStringLiteral("cannt seek live")
                                                                   : QStringLiteral("Hls seek error : no proxy m3u8 address")));
        emit sigHlsSeekReady();
        return;
    }
    bool isObject = false;
    QString text;
    const QJsonObject reply = requestJson(address + QStringLiteral("?action=seek&pos=") + QString::number(pos), isObject, &text);
    // Answered from the loop's next turn, after this slot has returned.
    auto postFailure = [this](const QString &message) {
        // The error is built now and captured by value, since the message may be a temporary that
        // is gone when the timer fires.
        const OrvaError error(ORVA_ERR_CDN_HLS_SEEK, message);
        QTimer::singleShot(0, this, [this, error] { emit sigHlsSeekFailed(error); });
    };
    if (!isObject) {
        postFailure(text.isEmpty() ? QStringLiteral("Hls seek error : seek request failed") : text);
        return;
    }
    if (toInt(reply.value(QStringLiteral("code")), -1) != 0) {
        postFailure(QStringLiteral("Hls seek error : seek failed"));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        // Updated before ready is emitted, so a receiver reading getVodStartPos() gets the new
        // start. A failed seek leaves the old value.
        vodStartPos = reply.value(QStringLiteral("newStartPos")).toDouble(0);
    }
    QTimer::singleShot(0, this, [this] { emit sigHlsSeekReady(); });
}

QString HlsProxyThread::getLocalM3u8FilePath()
{
    {
        // The inner block frees the mutex before the base is called. It is a plain std::mutex
        // inherited from the base, so a base getter locking it again on this thread would
        // deadlock. The getters below follow the same pattern.
        std::lock_guard<std::mutex> lock(dataMutex);
        if (useProxy)
            return proxyAddress;
    }
    return HlsSinglePlayerThread::getLocalM3u8FilePath();
}

quint64 HlsProxyThread::getVodDuration() const
{
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        if (useProxy)
            return quint64(secondsToMs(vodDuration));
    }
    return quint64(HlsSinglePlayerThread::getVodDuration());
}

qint64 HlsProxyThread::getVodStartPos()
{
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        if (useProxy)
            return secondsToMs(vodStartPos);
    }
    return HlsSinglePlayerThread::getVodStartPos();
}

qint64 HlsProxyThread::getM3u8UpdateTime() const
{
    // Wall-clock milliseconds of the last monitor reply with code 0; 0 before the first one. It is
    // not reset by a new start.
    return lastMonitorTime.load();
}

HlsBitrateList HlsProxyThread::getBitrateList()
{
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        if (useProxy) {
            HlsBitrateList list;
            // An entry that is no object still gets a row, with 0 and an empty resolution, so that
            // list positions keep matching the proxy's variant indexes.
            for (const QJsonValue &value : allVariantInfo) {
                const QJsonObject variant = value.toObject();
                list.append({toInt(variant.value(QStringLiteral("bandwidth")), 0),
                             variant.value(QStringLiteral("resolution")).toString().toUtf8()});
            }
            return list;
        }
    }
    return HlsSinglePlayerThread::getBitrateList();
}

int HlsProxyThread::getCurrentBitrateIndex()
{
    if (usingProxy())
        return currentVariantIndex.load();
    return HlsSinglePlayerThread::getCurrentBitrateIndex();
}

bool HlsProxyThread::isPlayingVod()
{
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        // Any other text, an empty one included, counts as live.
        if (useProxy)
            return mediaType == QLatin1String("VOD");
    }
    return HlsSinglePlayerThread::isPlayingVod();
}
