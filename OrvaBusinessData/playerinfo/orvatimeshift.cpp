#include "OrvaBusinessData/playerinfo/orvatimeshift.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

#include <QDate>

std::string OrvaTimeShift::epgAddress(const std::string &channel, const std::string &day)
{
    QString date;
    const QString text = QString::fromStdString(day);
    if (text.size() == 8) {
        const QDate parsed = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (parsed.isValid())
            date = parsed.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return playerinfo::addressWithTail(UrlManager::API_ONE_DAY_EPG_URL,
                                       "/" + playerinfo::pathSegment(channel) + "/" + date.toStdString());
}

std::string OrvaTimeShift::GetEpgsByChannelAndDate(const std::string &channel, const std::string &day)
{
    if (channel.empty())
        return std::string();
    return ComNetTool::GetHttpInfo(epgAddress(channel, day), "GET", 10, std::string());
}
