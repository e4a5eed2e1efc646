#include "OrvaMain/qmlmodel/cmspicturelookup.h"

#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
constexpr long kTimeoutSeconds = 10;
}

CmsPictureLookup::CmsPictureLookup(const std::string &serviceUrl)
    : m_thread([this, serviceUrl] { run(serviceUrl); })
{
}

CmsPictureLookup::~CmsPictureLookup()
{
    if (m_thread.joinable())
        m_thread.join();
}

QString CmsPictureLookup::address() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_address;
}

QString CmsPictureLookup::addressOf(const std::string &answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(answer), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "getCmsAdUrl" << "line:" << 1459 << "Parse error, data:" << QString::fromStdString(answer);
        return QString();
    }
    const QJsonArray data = document.object().value(QLatin1String("data")).toArray();
    if (data.size() != 1)
        return QString();
    const QString address = data.at(0).toObject().value(QLatin1String("url")).toString();
    // Anything else (a local file, a script) is not a picture the start page may show.
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    return address;
}

void CmsPictureLookup::run(const std::string &serviceUrl)
{
    const QString found = addressOf(ComNetTool::GetHttpInfo(serviceUrl, "GET", kTimeoutSeconds, std::string()));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_address = found;
    }
    m_finished.store(true, std::memory_order_release);
}
