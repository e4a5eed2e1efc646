/*
 * Reads a programme's title, undoing the percent-encoding before the bytes are taken as UTF-8; a
 * missing or non-string title gives a null QString.
 */
#include "OrvaBusinessData/common/epgtitle.h"

#include "Common/base/comcode.h"

#include <QJsonValue>

QString epgTitle(const QJsonObject &programme)
{
    const QJsonValue title = programme.value(QLatin1String("title"));
    if (!title.isString())
        return QString();
    const std::string decoded = ComCode::urlDecode(title.toString().toStdString());
    return QString::fromUtf8(decoded.data(), static_cast<int>(decoded.size()));
}
