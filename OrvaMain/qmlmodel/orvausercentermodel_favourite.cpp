// Favourites, and the player's save button.
#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/ucreplytexts.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

enum : int { kNoKind = -1, kWarnSaveLoggedOut = 17, kWarnRemoveLoggedOut = 18 };

} // namespace

void OrvaUserCenterModel::registerFavouriteHandlers()
{
    addHandlerFunc(cmd::OnReqFavor, [this](const CommandResult &result) { allUserFavor(result); });
    addHandlerFunc(cmd::OnFavorDetail, [this](const CommandResult &result) { getOneUserFavorDetail(result); });
    addHandlerFunc(cmd::OnAddFavor, [this](const CommandResult &result) { addOneUserFavor(result); });
    addHandlerFunc(cmd::OnDelOneFavor, [this](const CommandResult &result) { delOneUserFavor(result); });
    addHandlerFunc(cmd::OnDelAllFavor, [this](const CommandResult &result) { delAllUserFavor(result); });
    addHandlerFunc(cmd::OnGetLiveVideoImg, [this](const CommandResult &result) { getUserLiveVideoImg(result); });
}

void OrvaUserCenterModel::reqGetFavData(int dataType, int currentPageNum, int currentPageSize)
{
    if (dataType == kNoKind)
        return;
    Poco::DynamicStruct params;
    params["type"] = dataType;
    params["currentPageNum"] = currentPageNum;
    params["currentPageSize"] = currentPageSize;
    sendTask(cmd::OnReqFavor, params);
}

void OrvaUserCenterModel::reqGetOneFavData(QString mediaId)
{
    Poco::DynamicStruct params;
    params["id"] = mediaId.toStdString();
    sendTask(cmd::OnFavorDetail, params);
}

void OrvaUserCenterModel::reqAddFavData(QString jsonMediaInfo)
{
    qDebug() << "[OrvaMain]" << "reqAddFavData" << jsonMediaInfo;
    Poco::DynamicStruct params;
    params["record"] = jsonMediaInfo.toStdString();
    sendTask(cmd::OnAddFavor, params);
}

void OrvaUserCenterModel::reqDeleteOneFavData(QString mediaIdStr, int dataType, QString strVsetId)
{
    Poco::DynamicStruct params;
    params["id"] = mediaIdStr.toStdString();
    params["vsetId"] = strVsetId.toStdString();
    params["type"] = dataType;
    sendTask(cmd::OnDelOneFavor, params);
}

void OrvaUserCenterModel::reqDeleteAllFavDate()
{
    sendTask(cmd::OnDelAllFavor);
}

void OrvaUserCenterModel::reqGetFavLiveMediaImage(QString mediaIdStr)
{
    Poco::DynamicStruct params;
    params["id"] = mediaIdStr.toStdString();
    sendTask(cmd::OnGetLiveVideoImg, params);
}

void OrvaUserCenterModel::reqSavePageClearSaveNum()
{
    // The new-favourites count lives in the user-center records; opening the tab sends nothing.
}

std::string OrvaUserCenterModel::toJsonStr()
{
    if (!m_mediaData)
        return std::string();
    try {
        const MediaPlayerData &record = m_mediaData->mediaPlayerData();
        const int playType = static_cast<int>(record.mediaVideoType);
        QJsonObject object;
        object.insert("vid", QString::fromStdString(playType == MediaVideoType_Live ? record.channelId
                                                                                    : record.videoId));
        object.insert("playUrl", playType == MediaVideoType_LookBack ? m_mediaData->getLookBackTimeInfo()
                                                                     : QString::fromStdString(record.videoUrl));
        object.insert("playTime", QString());
        object.insert("length", QString::fromStdString(record.videoLength));
        object.insert("imgUrl", QString());
        object.insert("vsId", QString::fromStdString(record.videoVsid));
        object.insert("type", playType);
        object.insert("position", 0);
        if (playType == MediaVideoType_Vod) {
            object.insert("vodVideoType", record.vodVideoType);
            if (record.vodVideoType == 1 || record.vodVideoType == 3) {
                object.insert("vSetImgUrl", QString::fromStdString(record.videoSetImg));
                object.insert("vSetTitle", QString::fromStdString(record.videoSetTitle));
            }
            object.insert("favoriteObjectType", m_mediaData->getFavoriteObjectType());
            object.insert("vodVideoCid", QString::fromStdString(record.vodVideoCid));
        } else {
            object.insert("favoriteObjectType", 1);
            object.insert("vodVideoCid", QString());
        }
        QString title = QString::fromStdString(record.title);
        const QString programme = m_mediaData->getEpgProgramTitle();
        if (playType == MediaVideoType_LookBack && !programme.isEmpty())
            title += QLatin1Char(';') + programme;
        object.insert("title", title);
        // QJsonObject keeps its keys sorted: the text has them in ascending order.
        return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    } catch (...) {
        logSwallowed("OrvaUserCenterModel::toJsonStr");
        return std::string();
    }
}

void OrvaUserCenterModel::reqTopbarSaveMedia(bool bSave)
{
    if (!m_bufferData || !m_bufferData->isLogined()) {
        emit sigLoadWarning(bSave ? kWarnSaveLoggedOut : kWarnRemoveLoggedOut);
        return;
    }
    if (!m_mediaData)
        return;
    if (bSave) {
        reqAddFavData(QString::fromStdString(toJsonStr()));
    } else {
        const int mediaType = m_mediaData->getMediaType();
        if (mediaType == MediaVideoType_Live || mediaType == MediaVideoType_TimeShift) {
            reqDeleteOneFavData(m_mediaData->getCurrentChannel(), 0, QString());
        } else {
            const MediaPlayerData &record = m_mediaData->mediaPlayerData();
            reqDeleteOneFavData(QString::fromStdString(record.videoId), record.vodVideoType,
                                QString::fromStdString(record.videoVsid));
        }
    }
    emit m_mediaData->sigPlayerAction(QJsonObject{{"type", "saveVideo"}, {"isSave", bSave}});
}

void OrvaUserCenterModel::allUserFavor(const CommandResult &result)
{
    const UcResultReader reader(result);
    // Here a result without "SUCCESS" is a failure.
    if (reader.isNull() || !reader.success(false)) {
        emit sigSetFavorInfo(ucreply::failed(), ucreply::notDone(), 0, 0, 0, QString());
        return;
    }
    const int type = reader.integer("type");
    const int page = reader.integer("currentPageNum");
    const int pages = reader.integer("data_totalPageNum");
    const QString data = reader.text("data");
    if (reader.integer("data_size") > 0 && !data.isEmpty())
        emit sigSetFavorInfo(ucreply::ok(), ucreply::done(), type, page, pages, data);
    else
        emit sigSetFavorInfo(ucreply::failed(), ucreply::notDone(), type, page, pages, QString());
}

void OrvaUserCenterModel::getOneUserFavorDetail(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigGetOneFavInfo(ucreply::failed(), ucreply::notDone(), QString(), QString());
        return;
    }
    emit sigGetOneFavInfo(ucreply::ok(), ucreply::done(), reader.text("id"), reader.text("data"));
}

void OrvaUserCenterModel::addOneUserFavor(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetAddOneFavorInfo(ucreply::failed(), ucreply::notDone(), 0, 0, 0, QString(), false);
        emit sigShowSavePannel(QStringLiteral("添加收藏失败"));
        return;
    }
    const QString record = reader.text("record");
    const int type = reader.integer("type");
    const int pages = reader.integer("totalPageNum");
    emit sigUserCenterAddSaveItem(reader.integer("newDataNum"));
    emit sigSetAddOneFavorInfo(ucreply::ok(), ucreply::done(), type, pages, pages, record, true);
    emit sigShowSavePannel(QStringLiteral("添加收藏成功"));
}

void OrvaUserCenterModel::delOneUserFavor(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetDelOneFavorInfo(ucreply::failed(), ucreply::notDone(), QString(), 0, false, QString());
        emit sigShowSavePannel(QStringLiteral("删除收藏失败"));
        return;
    }
    const QString id = reader.text("id");
    const QString vsetId = reader.has("vsetId") ? reader.text("vsetId") : QString();
    const int type = reader.integer("type");
    emit sigUserCenterAddSaveItem(reader.integer("newDataNum"));
    emit sigSetDelOneFavorInfo(ucreply::ok(), ucreply::done(), id, type, true, vsetId);
    emit sigShowSavePannel(QStringLiteral("删除收藏成功"));
    const int pages = reader.integer("totalPageNum");
    // The page the item left is fetched again, or the item that moved up onto it is shown.
    if (reader.has("prevPageData")) {
        reqGetFavData(type, reader.integer("prevPageData"), 0);
    } else if (reader.has("returnOneData")) {
        emit sigSetAddOneFavorInfo(ucreply::ok(), ucreply::done(), type, reader.integer("currentPageNum"), pages,
                                   reader.text("returnOneData"), true);
    }
}

void OrvaUserCenterModel::delAllUserFavor(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetDelAllInfo(ucreply::failed(), ucreply::notDone(), false);
        emit sigShowSavePannel(QStringLiteral("取消收藏失败"));
        return;
    }
    emit sigSetDelAllInfo(ucreply::ok(), ucreply::done(), true);
    emit sigShowSavePannel(QStringLiteral("取消收藏成功"));
}

void OrvaUserCenterModel::getUserLiveVideoImg(const CommandResult &)
{
    // The live channel's picture is not shown anywhere; the result is only consumed.
}
