#include "OrvaHlsProxy/m3u8parser.h"

#include "Common/playlist/playlistsyntax.h"
#include "OrvaHlsProxy/simpleget.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstring>

namespace {

constexpr int kFirstLimitMs = 1500;
constexpr int kSecondLimitMs = 4005;

// An origin that refuses the stream explains itself in a JSON object with "errcode"; the
// client reads that object, with where and from which CDN the answer came.
std::string FailureText(const Dic &reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply.get<QByteArray>("httpData", QByteArray()));
    QJsonObject object = document.object();
    if (!document.isObject() || !object.contains(QStringLiteral("errcode")))
        return reply.get<std::string>("message", std::string());
    object.insert(QStringLiteral("httpcode"), reply.get<int>("httpCode", 0));
    object.insert(QStringLiteral("httpurl"), reply.get<QString>("httpUrl", QString()));
    object.insert(QStringLiteral("cdnsip"), reply.get<QString>("cdnsip", QString()));
    object.insert(QStringLiteral("cdncip"), reply.get<QString>("cdncip", QString()));
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

bool FormatSubAddress(const std::string &base, std::vector<Dic> &records)
{
    const QUrl url(QString::fromStdString(base));
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty() || url.path().isEmpty()) {
        qDebug() << "FormatSubAddress" << " parse url error: " << QString::fromStdString(base);
        return false;
    }
    const QString from = QString::fromStdString(base);
    const playlistsyntax::Resolver absolute(from);
    for (Dic &record : records) {
        const auto entry = record.find("address");
        if (entry != record.end())
            entry->second =
                absolute(QString::fromStdString(entry->second.to<std::string>(std::string()))).toStdString();
        for (const char *tag : {"key", "map"}) {
            const auto line = record.find(tag);
            if (line != record.end())
                line->second = playlistsyntax::withAbsoluteUri(QString::fromStdString(line->second.to<std::string>(std::string())), from).toStdString();
        }
    }
    return true;
}

int ParseM3U8(std::string url, Dic &info, std::vector<Dic> &records)
{
    qDebug() << "parse m3u8 " << QString::fromStdString(url);
    Dic reply;
    SimpleGet(QString::fromStdString(url), reply, kFirstLimitMs);
    if (reply.get<int>("code", -1) != 0) {
        qDebug() << reply.get<QString>("message", QString());
        SimpleGet(QString::fromStdString(url), reply, kSecondLimitMs);
        if (reply.get<int>("code", -1) != 0) {
            qDebug() << "SimpleGet Retry count expired";
            info["message"] = FailureText(reply);
            return -1;
        }
    }
    const int httpCode = reply.get<int>("httpCode", 0);
    if (httpCode != 200) {
        info["message"] = "http respon code " + std::to_string(httpCode);
        return -1;
    }
    if (!reply.count("httpData")) {
        info["message"] = "no m3u8 data";
        return -1;
    }
    info.insert({"cdnsip", reply.get<QString>("cdnsip", QString())});
    info.insert({"cdncip", reply.get<QString>("cdncip", QString())});
    info.insert({"message", reply.get<QString>("message", QString())});
    return ReadM3U8(reply.get<QByteArray>("httpData", QByteArray()).toStdString(),
                    reply.get<std::string>("httpUrl", std::string()), info, records);
}

int ReadM3U8(const std::string &text, const std::string &address, Dic &info, std::vector<Dic> &records)
{
    const M3U8Parser parser(text);
    if (!parser.IsValid()) {
        info["message"] = "invalid m3u8";
        return -1;
    }
    double start = 0;
    if (parser.GetStartOffset(start))
        info.insert({"startOffset", start});
    if (parser.IsMaster()) {
        // The proxy serves the variants only: their sound would be lost. Refused, the session
        // falls back to the engine's own road for such a stream.
        if (playlistsyntax::namesAudioRendition(playlistsyntax::lines(QByteArray::fromStdString(text)))) {
            info["message"] = "audio renditions of their own are not carried";
            info["notCarried"] = 1;
            return -1;
        }
        info.insert({"master", 1});
        parser.GetVariantInfo(records);
    } else {
        info.insert({"master", 0});
        info.insert({"type", parser.GetType()});
        info.insert({"targetDuration", parser.GetTargetDuration()});
        info.insert({"address", address});
        if (parser.GetTargetDuration() < 0 || parser.GetSegmentInfo(records) != 0) {
            info["message"] = "invalid m3u8";
            return -1;
        }
    }
    if (!FormatSubAddress(address, records)) {
        info["message"] = "FormatSubAddress error";
        return -1;
    }
    DropLocalAddresses(address, records);
    return 0;
}

void DropLocalAddresses(const std::string &base, std::vector<Dic> &records)
{
    const QString from = QString::fromStdString(base);
    const auto refused = [&from](const Dic &record) {
        if (!playlistsyntax::mayName(from, record.get<QString>("address", QString())))
            return true;
        for (const char *tag : {"key", "map"}) {
            const auto line = record.find(tag);
            if (line == record.end())
                continue;
            const QString text = line->second.to<QString>(QString());
            if (!(std::strcmp(tag, "key") == 0 ? playlistsyntax::keyMayName(from, text)
                                               : playlistsyntax::tagMayName(from, text)))
                return true;
        }
        return false;
    };
    for (auto record = records.begin(); record != records.end();) {
        if (refused(*record)) {
            qDebug() << "dropped a line naming no network address:"
                     << record->get<QString>("address", QString()).left(200);
            record = records.erase(record);
        } else {
            ++record;
        }
    }
}
