// The rights document of one channel and day.
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"

#include "Common/base/swallowed.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

#include <QDebug>

std::string OrvaPlayerOtherInfoData::GetVideoCopyrightOneDay(const std::string &channel, long long dayTime)
{
    if (dayTime < 1 || channel.empty())
        return std::string();
    try {
        const std::string date = playerinfo::localDate(dayTime, QStringLiteral("yyyy/MM/dd")).toStdString();
        // The date and channel are path segments: they go before a configured query.
        const std::string url = playerinfo::addressWithTail(
            UrlManager::GET_ONEDAY_VIDEO_COPYRIGHT, "/" + date + "/" + playerinfo::pathSegment(channel) + ".json");
        return ComNetTool::GetHttpInfo(url, "GET", 10, std::string());
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetVideoCopyrightOneDay" << " line: " << __LINE__
                 << "OrvaPlayerOtherInfoData::GetVideoCopyrightOneDay std::exception error: " << e.what();
    } catch (...) {
        logSwallowed("OrvaPlayerOtherInfoData::GetVideoCopyrightOneDay");
    }
    return std::string();
}

int OrvaPlayerOtherInfoData::OnVideoCopyrightOneDay(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    std::string channel;
    std::string programData;
    if (playerinfo::paramText(message, "channel", channel) && playerinfo::paramText(message, "programData", programData)) {
        const std::string document = GetVideoCopyrightOneDay(channel, playerinfo::leadingInteger(programData));
        if (!document.empty()) {
            result->set("data", document);
            result->set("programData", programData);
            setSuccess(result, true);
        }
    }
    answer(message, result);
    return 1;
}
