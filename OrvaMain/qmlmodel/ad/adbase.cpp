#include "OrvaMain/qmlmodel/ad/adbase.h"

#include "OrvaMain/qmlmodel/ad/adticker.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include <QDebug>
#include <QJsonDocument>
#include <QUrl>

namespace {

constexpr int kMonitorIntervalMs = 1000;

bool isWebImage(const QString &address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

AdBase::AdBase(OrvaPlayListAdvertModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_mediaData(model ? model->comMediaData() : nullptr),
      m_monitorTimer(new AdTicker(kMonitorIntervalMs, this))
{
    connect(m_monitorTimer, &AdTicker::timeout, this, &AdBase::slotMonitorTimeout);
    if (m_mediaData)
        connect(m_mediaData, &ComMediaData::sigPlayerStatusChanged, this, &AdBase::slotPlayerStatusChanged);
}

AdBase::~AdBase()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdBase" << "]";
    m_monitorTimer->stop();
}

void AdBase::slotSetAdvertData(QString, QJsonObject) {}
void AdBase::slotSetAdvertData(const std::string &) {}
void AdBase::slotPlayerStatusChanged(int, QString) {}
void AdBase::ClickAdvert(int) {}

void AdBase::StartMonitor()
{
    if (m_running)
        return;
    m_running = true;
    m_monitorTimer->start();
    m_second = 0;
    SendMonitorInfo(1);
}

void AdBase::StopMonitor()
{
    SendMonitorInfo(-1);
    m_monitorTimer->stop();
    m_second = 0;
    m_running = false;
    m_plan.clear();
}

void AdBase::ClearMonitorData()
{
    if (m_monitorTimer->isActive())
        m_monitorTimer->stop();
    m_plan.clear();
    m_second = 0;
    m_running = false;
}

void AdBase::SetMonitorData(const QJsonArray &events, int offset, int duration)
{
    if (events.isEmpty())
        return;
    if (offset == 0) {
        m_monitorTimer->stop();
        m_second = 0;
        m_plan.clear();
    }
    const bool admaster = m_vendor == QLatin1String("admaster");
    int kept = 0;
    int skipped = 0;
    for (const QJsonValue &value : events) {
        const QJsonObject event = value.toObject();
        const QJsonValue time = event.value(QLatin1String("time"));
        const QJsonValue url = event.value(QLatin1String("url"));
        if (!time.isString() || !url.isString() || time.toString().isEmpty() || url.toString().isEmpty())
            continue;
        const int at = time.toString().toInt();
        if (admaster && at != 1)
            continue;
        const qint64 second = at == -1 ? qint64(offset) + duration - 1 : qint64(offset) + at;
        if (second > kLastReportSecond)
            continue;
        // An advert server decides how many reports the client sends: a fixed share each.
        if (kept == kMaxEventsPerAdvert) {
            ++skipped;
            continue;
        }
        ++kept;
        m_plan.emplace(static_cast<int>(second), PlanEntry{url.toString().toStdString(), m_vendor});
    }
    if (skipped > 0)
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "advert events over"
                 << kMaxEventsPerAdvert << "skipped:" << skipped;
}

void AdBase::SetMonitorData(const std::string &text)
{
    const QJsonObject advert = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    if (advert.contains(QLatin1String("events")))
        SetMonitorData(advert.value(QLatin1String("events")).toArray(), 0, 0);
}

void AdBase::SendMonitorInfo(int second)
{
    if (m_plan.empty()) {
        m_monitorTimer->stop();
        return;
    }
    const auto due = m_plan.equal_range(second);
    std::vector<PlanEntry> entries;
    for (auto entry = due.first; entry != due.second; ++entry)
        entries.push_back(entry->second);
    m_plan.erase(due.first, due.second);
    for (const PlanEntry &entry : entries)
        sendReport(entry);
}

void AdBase::sendReport(const PlanEntry &entry)
{
    if (!m_model)
        return;
    if (entry.vendor == QLatin1String("miaozhen") || entry.vendor == QLatin1String("guoshuang"))
        sendMonitorReport(entry.url);
    else if (entry.vendor == QLatin1String("admaster"))
        m_model->reqAdMasterAdInfo(QString::fromStdString(entry.url));
}

void AdBase::sendMonitorReport(const std::string &url)
{
    if (!m_model)
        return;
    if (!m_userAgentRead) {
        m_userAgent = ComMediaData::monitorUserAgent();
        m_userAgentRead = true;
    }
    m_model->reqMonitorAdInfo(ComMediaData::monitorReportText(m_userAgent, QString::fromStdString(url)));
}

void AdBase::SendMasterMonitorInfo(int which)
{
    if (!m_model || m_vendor != QLatin1String("admaster"))
        return;
    if (which == 1)
        m_model->reqAdMasterAdInfo(m_masterUrl);
    else if (which == 0)
        m_model->reqAdMasterAdInfo(m_masterStartUrl);
}

void AdBase::setAdMasterMonitorData(QJsonObject advert, QJsonArray events)
{
    m_vendor.clear();
    m_masterStartUrl.clear();
    m_masterUrl.clear();
    if (advert.contains(QLatin1String("eventype")))
        m_vendor = advert.value(QLatin1String("eventype")).toString();
    if (m_vendor != QLatin1String("admaster"))
        return;
    for (const QJsonValue &value : events) {
        const QJsonObject event = value.toObject();
        if (event.value(QLatin1String("time")).toString().toInt() != 1)
            continue;
        m_masterStartUrl = event.value(QLatin1String("url")).toString();
        m_plan.emplace(1, PlanEntry{m_masterStartUrl.toStdString(), m_vendor});
        break;
    }
}

void AdBase::MonitorTimeout()
{
    ++m_second;
    SendMonitorInfo(m_second);
}

void AdBase::slotMonitorTimeout()
{
    MonitorTimeout();
}

QString AdBase::getImgHtmlAd(QString image, QString click) const
{
    if (image.isEmpty())
        return QString();
    // The view splits at the first grave accent: one inside the image address must not count.
    image.replace(QLatin1Char('`'), QLatin1String("%60"));
    return QStringLiteral("imagead") + image + QLatin1Char('`') + click;
}

bool AdBase::readImageAdvert(const std::string &text, QJsonObject &advert)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    advert = document.object();
    ClearMonitorData();
    m_vendor = advert.value(QLatin1String("eventype")).toString();
    if (advert.contains(QLatin1String("events")))
        SetMonitorData(advert.value(QLatin1String("events")).toArray(), 0, 0);
    return true;
}

QString AdBase::imageDisplayText(const QJsonObject &advert, const char *typeKey, const char *urlKey) const
{
    const QString type = advert.value(QLatin1String(typeKey)).toString();
    if (type != QLatin1String("jpg") && type != QLatin1String("gif"))
        return QString();
    const QString image = advert.value(QLatin1String(urlKey)).toString();
    // The views load what they are given: only the web's own pictures go there.
    if (!isWebImage(image))
        return QString();
    return getImgHtmlAd(image, advert.value(QLatin1String("click")).toString());
}
