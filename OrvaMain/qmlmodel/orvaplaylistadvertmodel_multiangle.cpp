#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include <QDebug>
#include <QJsonDocument>

namespace {

QString indented(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace

void OrvaPlayListAdvertModel::reqMultiVideo(const QString &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "reqMultiVideo" << "line:" << __LINE__ << data;
        return;
    }
    playMultiVideo(document.object());
}

void OrvaPlayListAdvertModel::playMultiVideo(const QJsonObject &angle)
{
    if (!angle.contains(QStringLiteral("guid")) || !angle.contains(QStringLiteral("title"))
        || !angle.contains(QStringLiteral("type"))) {
        qDebug() << "playMultiVideo" << "line:" << __LINE__ << "data: "
                 << QString::fromUtf8(QJsonDocument(angle).toJson(QJsonDocument::Compact));
        return;
    }
    QJsonObject request{{QStringLiteral("szItemId"), angle.value(QStringLiteral("guid")).toString()},
                        {QStringLiteral("title"), angle.value(QStringLiteral("title")).toString()},
                        {QStringLiteral("vSourceType"), 16},
                        {QStringLiteral("sourceType"), 5}};
    const QJsonValue typeValue = angle.value(QStringLiteral("type"));
    const QString type = typeValue.isString() ? typeValue.toString() : QString::number(typeValue.toInt());
    const QString itemId = angle.value(QStringLiteral("itemid")).toString();
    if (type == QLatin1String("0") || type == QLatin1String("8")) {
        request.insert(QStringLiteral("videoType"), 0);
        request.insert(QStringLiteral("eventType"), QStringLiteral("FireEvent4"));
        if (type == QLatin1String("8") && request.value(QStringLiteral("szItemId")).toString().isEmpty()
            && angle.contains(QStringLiteral("itemid")))
            request.insert(QStringLiteral("szItemId"), itemId);
    } else if (type == QLatin1String("1") || type == QLatin1String("2")) {
        if (type == QLatin1String("2"))
            request.insert(QStringLiteral("videoSetId"), itemId);
        request.insert(QStringLiteral("videoType"), 2);
        request.insert(QStringLiteral("eventType"), QStringLiteral("FirePlayEvent"));
    } else if (type == QLatin1String("16")) {
        const QJsonObject tabView{{QStringLiteral("vtype"), 16},
                                  {QStringLiteral("adid"), QString()},
                                  {QStringLiteral("vipFlag"), QStringLiteral("0")},
                                  {QStringLiteral("id"), itemId}};
        changePlayerTabView(indented(tabView));
    } else {
        qDebug() << "playMultiVideo" << "line:" << __LINE__ << "data: "
                 << QString::fromUtf8(QJsonDocument(angle).toJson(QJsonDocument::Compact));
        return;
    }
    reqPlayWebPageMedia(indented(request));
}
