/*
 * Serves three player-page commands by filling the result that the caller passes in, and builds
 * share links and the guide text of a day. HandleMessage picks the handler by command id. OnShare
 * reads its parameters into plain values and leaves the link to shareLink, which puts the address
 * of a phone page inside the address of a sharing service. Because one address travels as a value
 * inside another, the order and number of encodings matter throughout.
 */
#include "OrvaBusinessData/playerinfo/cmediaplayermsghandler.h"

#include "Common/base/comcode.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/net/cdealhttpdata.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playerinfo/orvatimeshift.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

namespace {

// The title goes between this text and kClosing without a separator.
const char kOpening[] = "我正在使用凯途影音客户端观看：";
const char kClosing[] = "邀请您一同观看！";
// Goes out for share type 2 only.
const char kSummary[] = "最全面最强大的中国电视直播应用！聚合了凯途旗下海量独家资源";

CDealHttpData address(UrlManager::URL_TYPE type)
{
    return UrlManager::instance()->getMainUrl(type, 1);
}

// The phone page of a media. Rendered raw, its id is encoded here so that it stays one value.
std::string phonePage(const std::string &videoId, bool encoded)
{
    CDealHttpData page = address(UrlManager::CMS_PHONE_SHARE_PAGE_URL);
    if (encoded) {
        page.putData("guid", videoId);
        return page.getMainUrlAndEncodeData();
    }
    // getMainUrlAndData does not encode, so an id such as "a&b" has to become "a%26b" first;
    // otherwise "b" would read as a separate parameter.
    page.putData("guid", ComCode::urlEncode(videoId));
    return page.getMainUrlAndData();
}

} // namespace

int CMediaPlayerMsgHandler::HandleMessage(InputMessage &message, CommandResult &result)
{
    // The handlers' return values are ignored: the answer is 1 in each case, also for an id
    // without a case.
    switch (message.cmd) {
    case cmd::OnLiveStrategy:
        OnLiveStrategy(message, result);
        break;
    case cmd::OnShare:
        OnShare(message, result);
        break;
    case cmd::OnCheckVideoCopyright:
        OnCheckVideoCopyright(message, result);
        break;
    default:
        break;
    }
    return 1;
}

std::string CMediaPlayerMsgHandler::shareLink(int shareType, const std::string &title, const std::string &videoId)
{
    // Must stay ahead of the table below, which is indexed by shareType directly.
    if (shareType < 0 || shareType > 2)
        return std::string();
    // The position is the share type, so the order has to match the cases of the switch: 0, 1, 2.
    static const UrlManager::URL_TYPE kEndpoints[] = {UrlManager::THIRD_SINA_WEIBO_URL, UrlManager::THIRD_QQ_WEIBO_URL,
                                                      UrlManager::THIRD_QQ_ZONE_URL};
    CDealHttpData endpoint = address(kEndpoints[shareType]);
    const CDealHttpData picture = address(UrlManager::P1_IMG_KETUPIC_SHARE_URL);
    const std::string text = std::string(kOpening) + title + kClosing;
    switch (shareType) {
    case 0:
        endpoint.putData("url", phonePage(videoId, false));
        endpoint.putData("title", text);
        endpoint.putData("pic", picture.getMainUrlAndEncodeData());
        break;
    case 1:
        endpoint.putData("c", "share");
        endpoint.putData("a", "index");
        endpoint.putData("appkey", ComConfig::instance()->getShareAppKey().toStdString());
        endpoint.putData("assname", std::string());
        endpoint.putData("url", phonePage(videoId, false));
        endpoint.putData("title", text);
        endpoint.putData("pic", picture.getMainUrlAndData());
        break;
    default: {
        // Kept in a variable because the same address is used twice, as "url" and at the end of
        // the title.
        const std::string page = phonePage(videoId, true);
        endpoint.putData("url", page);
        endpoint.putData("title", text + page);
        endpoint.putData("summary", kSummary);
        endpoint.putData("pics", picture.getMainUrlAndEncodeData());
        break;
    }
    }
    // Encoded in every case: a title or an id can neither cut the link nor add parameters.
    return endpoint.getMainUrlAndEncodeData();
}

int CMediaPlayerMsgHandler::OnShare(InputMessage &message, CommandResult &result)
{
    const Poco::DynamicStruct &params = message.params;
    if (!params.contains("shareType") || !params.contains("videoTitle") || !params.contains("videoId")) {
        setSuccess(result, false);
        return 1;
    }
    const Poco::Dynamic::Var &type = params["shareType"];
    // Echoed as it arrived, before any conversion, so the receiver sees its own value even when
    // the type is unknown.
    result->set("shareType", type);
    // Anything but an integer becomes -1, for which shareLink returns an empty link. The text "2"
    // therefore gives no link, the number 2 does.
    const int shareType = type.isNumeric() && type.isInteger() ? type.convert<int>() : -1;
    const Poco::Dynamic::Var &title = params["videoTitle"];
    const Poco::Dynamic::Var &videoId = params["videoId"];
    // extract throws on a different type, so the type is checked first and a value that is not
    // text counts as empty.
    const std::string titleText = title.isString() ? title.extract<std::string>() : std::string();
    const std::string idText = videoId.isString() ? videoId.extract<std::string>() : std::string();
    // Success means that the three parameters were present; "videoshare" may still be empty, as
    // with share type 5.
    setSuccess(result, true);
    result->set("videoshare", shareLink(shareType, titleText, idText));
    return 1;
}

// Makes no request: it checks that the channel can be read as text and hands it back.
int CMediaPlayerMsgHandler::OnLiveStrategy(InputMessage &message, CommandResult &result)
{
    std::string channel;
    if (!playerinfo::paramText(message, "channel", channel)) {
        setSuccess(result, false);
        return 1;
    }
    setSuccess(result, true);
    result->set("channel", channel);
    return 1;
}

std::string CMediaPlayerMsgHandler::GetEpgListByChannelAndDateinfo(const std::string &channel, const std::string &day,
                                                                   std::string &usedDay, long long now)
{
    // Written before the guide is fetched, so the caller learns the day even if the returned text
    // is empty. A day other than "-1" goes through as given.
    usedDay = day == "-1" ? playerinfo::localDate(now, QStringLiteral("yyyyMMdd")).toStdString() : day;
    return OrvaTimeShift::GetEpgsByChannelAndDate(channel, usedDay);
}
