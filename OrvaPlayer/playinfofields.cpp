#include "OrvaPlayer/playinfofields.h"

#include <QJsonValue>

bool PlayInfoFields::hasCopyRight(const QJsonObject &playInfo)
{
    const QJsonValue value = playInfo.value(QStringLiteral("public"));
    return !(value.isString() && value.toString() == QLatin1String("0"));
}
