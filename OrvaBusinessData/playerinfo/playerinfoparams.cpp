#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

#include "Common/base/comcode.h"
#include "Common/net/cdealhttpdata.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/epgtitle.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <cstdlib>

namespace playerinfo {

bool paramText(const InputMessage &message, const std::string &key, std::string &out)
{
    if (!message.params.contains(key))
        return false;
    out = message.params[key].convert<std::string>();
    return true;
}

bool paramInt(const InputMessage &message, const std::string &key, int &out)
{
    if (!message.params.contains(key))
        return false;
    out = message.params[key].convert<int>();
    return true;
}

long long leadingInteger(const std::string &text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

QString localDate(long long epochSeconds, const QString &format)
{
    return QDateTime::fromSecsSinceEpoch(epochSeconds, Qt::LocalTime).date().toString(format);
}

std::string addressWithTail(UrlManager::URL_TYPE type, const std::string &tail)
{
    const CDealHttpData base = UrlManager::instance()->getMainUrl(type, 1);
    CDealHttpData address(base.getMainUrl() + tail, 0);
    for (const auto &param : base.getParams())
        address.putData(param.first, param.second);
    return address.getMainUrlAndData();
}

std::string pathSegment(const std::string &id)
{
    return ComCode::urlEncode(id);
}

namespace {

QString servedText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(static_cast<long long>(value.toDouble()));
    return QString();
}

} // namespace

Programme readProgramme(const QJsonObject &item)
{
    Programme programme;
    programme.title = epgTitle(item);
    programme.startText = servedText(item.value(QLatin1String("startTime")));
    programme.endText = servedText(item.value(QLatin1String("endTime")));
    programme.start = leadingInteger(programme.startText.toStdString());
    programme.end = leadingInteger(programme.endText.toStdString());
    programme.vid = item.value(QLatin1String("bindVideoid")).toString();
    programme.mid = item.value(QLatin1String("bindMid")).toString();
    programme.vsid = item.value(QLatin1String("bindVsetid")).toString();
    return programme;
}

std::string programmeId(long long start, const std::string &channel)
{
    return QDateTime::fromSecsSinceEpoch(start, Qt::LocalTime)
               .toString(QStringLiteral("yyyyMMddhhmm"))
               .toStdString()
        + channel;
}

bool readEpgReply(const std::string &text, bool emptyDayIsList, QJsonArray &programmes, const char *function)
{
    programmes = QJsonArray();
    QJsonObject reply;
    if (!ComTool::getJsonObject(QString::fromUtf8(text.data(), static_cast<int>(text.size())), reply)) {
        qDebug() << function << "line:" << __LINE__ << QString::fromStdString(text);
        return false;
    }
    const int code = reply.value(QLatin1String("code")).toInt(-1);
    if (code == 200 && reply.contains(QLatin1String("EPG"))) {
        programmes = reply.value(QLatin1String("EPG")).toArray();
        return true;
    }
    if (code == 204 && emptyDayIsList)
        return true;
    qDebug() << function << "line:" << __LINE__ << QString::fromStdString(text);
    return false;
}

std::string compactJson(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace playerinfo
