/*
 * Converts between Qt JSON objects and text, and fills an empty title in one record from another.
 */
#include "OrvaBusinessData/playlistadvert/playlisttextutils.h"
#include "Common/base/comjson.h"

#include <QDebug>
#include <QJsonDocument>

QString JsonToString(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject StringToJson(const QString &text)
{
    return comjson::objectOrEmpty(text);
}

std::string UpdateVideoTitle(const std::string &record, const std::string &titleSource)
{
    const QJsonObject source = StringToJson(QString::fromUtf8(titleSource.c_str()));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(record), &error);
    // A parse error is only logged; the document is then empty and the result is "{}".
    if (error.error != QJsonParseError::NoError)
        qDebug() << "UpdateVideoTitle" << "line:" << __LINE__ << record.c_str();
    QJsonObject copy = doc.object();
    const QString key = QStringLiteral("title");
    // toString gives an empty text for a value that is not a string, so a numeric title is
    // replaced or removed too. A record without the key gains none.
    if (copy.contains(key) && copy.value(key).toString().isEmpty()) {
        if (source.contains(key))
            copy.insert(key, source.value(key));
        else
            copy.remove(key);
    }
    return JsonToString(copy).toStdString();
}
