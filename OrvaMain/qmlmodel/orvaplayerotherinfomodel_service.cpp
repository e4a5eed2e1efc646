/*
 * Handles sharing, the update check, feedback, local file details and statistics. Requests collect
 * their values in a TaskParams and leave through send(); the reply methods read the answer and
 * emit signals or open the browser. Two members carry state between calls: m_updateIsAuto decides
 * how loudly an update answer is reported, and m_feedbackIds gathers the ticked feedback entries
 * until they are sent. File details and the e-mail check are answered directly, without the task
 * hub.
 */
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"

#include "Common/base/comcode.h"
#include "Common/config/urlmanager.h"
#include "Common/net/comversioninfo.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/replyrule.h"
#include "OrvaMain/qmlmodel/taskparams.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Counted in QString's UTF-16 units, so a character outside the basic plane, such as an emoji,
// uses two.
constexpr int kFeedbackMaxChars = 500;

QString mainUrl(UrlManager::URL_TYPE type)
{
    return QString::fromStdString(UrlManager::instance()->getMainUrl(type, 1).getMainUrlAndData());
}

// The first characters of a text, never ending on half a surrogate pair.
QString leftWhole(const QString &text, int count)
{
    if (text.size() <= count)
        return text;
    // If an emoji occupies units 499 and 500 of a 501-unit text, a cut at 500 would keep only its
    // first half; count drops to 499 and the emoji is left out whole. The count > 0 test keeps the
    // index from going negative.
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

// Holds pointers, not copies: the key and the string must outlive the putGroup() call that uses
// them.
struct Field
{
    const char *key;
    const QString *value;
};

// Puts a group's members when any of them holds something.
void putGroup(TaskParams &params, std::initializer_list<Field> group)
{
    bool any = false;
    for (const Field &field : group)
        any = any || !field.value->isEmpty();
    if (!any)
        return;
    // Once one member is filled, the empty ones are sent too. With only a category set, the action
    // name and label keys go out with empty texts, so the receiver finds a group complete or
    // absent.
    for (const Field &field : group)
        params.text(field.key, *field.value);
}

} // namespace

void OrvaPlayerOtherInfoModel::reqShareCurrentMedia(int type)
{
    TaskParams params;
    params.number("shareType", type)
        .text("videoTitle", m_mediaData ? m_mediaData->mediaTitleInfo() : QString())
        .text("videoId", m_mediaData ? m_mediaData->getCurrentChannel() : QString());
    send(cmd::OnShare, params);
}

void OrvaPlayerOtherInfoModel::replyShareCurrentMedia(CommandResult result)
{
    // A failed share ends here without a signal, and the browser stays closed.
    if (replyOutcome(result) != ReplyOutcome::Usable)
        return;
    m_openBrowser(UcResultReader(result).utf8("videoshare"));
    if (m_mediaData)
        emit m_mediaData->sigPlayerAction(QJsonObject{{"type", "shareMedia"}});
}

void OrvaPlayerOtherInfoModel::reqOrvaIsNeedUpdate(bool isAuto)
{
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "[HttpSend]Check update request.(async)";
    // Stored before the command is sent so that it is in place when replyOrvaIsNeedUpdate() reads
    // it; it holds the mode of the latest request.
    m_updateIsAuto = isAuto;
    send(cmd::GetIsNeedUpdate, TaskParams());
}

void OrvaPlayerOtherInfoModel::replyOrvaIsNeedUpdate(CommandResult result)
{
    switch (replyOutcome(result)) {
    case ReplyOutcome::NoResult:
        return;
    case ReplyOutcome::Failed:
        emit sigOrvaIsNeedUpdate(false, 1, QStringLiteral("获取版本信息失败"), QString());
        return;
    case ReplyOutcome::Usable:
        break;
    }
    const UcResultReader reader(result);
    const bool isUpdate = reader.boolean("reqisupsdate");
    // A manual check opens the dialog whatever the result. An automatic one opens it only for an
    // update that compareVersionUpdateDate() lets through, yet still emits sigOrvaIsNeedUpdate for
    // an update it holds back. A failed check has already reported its error above without opening
    // the dialog.
    if (!isUpdate) {
        // An automatic check that finds nothing stays silent.
        if (m_updateIsAuto)
            return;
        emit sigMenuShowVersionCheckDialog();
    } else if (!m_updateIsAuto || ComVersionInfo::instance()->compareVersionUpdateDate()) {
        emit sigMenuShowVersionCheckDialog();
    }
    // The dialog is asked to open first, so one made by that signal receives the outcome.
    emit sigOrvaIsNeedUpdate(isUpdate, reader.integer("requpdatetype"), reader.decoded("requpdatemessage"),
                             reader.decoded("requpdateurl"));
}

void OrvaPlayerOtherInfoModel::reqMenuShowFeedbackDialog()
{
    emit sigMenuShowFeedbackDialog();
}

void OrvaPlayerOtherInfoModel::reqGetFeedbackInfo()
{
    TaskParams params;
    params.text("new_feedback_list_url", mainUrl(UrlManager::FEEDBACK_LIST_URL));
    send(cmd::GetFeedbackInfo, params);
}

void OrvaPlayerOtherInfoModel::resGetFeedbackInfo(CommandResult result)
{
    // On failure the list is sent empty and the method returns before the clear below, so ticked
    // ids survive a failed reload.
    if (replyOutcome(result) != ReplyOutcome::Usable) {
        emit sigFeedbackInfo(QString());
        return;
    }
    emit sigFeedbackInfo(UcResultReader(result).decoded("data"));
    // The dialog rebuilds its tick boxes from the new list.
    m_feedbackIds.clear();
}

void OrvaPlayerOtherInfoModel::reqSetFeedbackInfo(QString Content, QString Email, QString Tel, QString picture)
{
    ComVersionInfo *version = ComVersionInfo::instance();
    TaskParams params;
    // Ids are joined as in "3,7", and no ticks give an empty text. Only the content is shortened;
    // the e-mail address goes out as given, since reqCheckEmail() is a separate call. Sending does
    // not clear the ticks.
    params.text("new_feedback_loginpost_url", mainUrl(UrlManager::FEEDBACK_INFO_URL))
        .text("feedbackid", m_feedbackIds.join(QLatin1Char(',')))
        .text("feedbackcontent", leftWhole(Content, kFeedbackMaxChars))
        .text("feedbackemail", Email)
        .text("osver", version->getOSDisplayString(OS_INFO_DEFAULT))
        .text("appver", version->getOrvaFileVersion())
        .text("feedbacktel", Tel)
        .text("feedback_picture", picture);
    send(cmd::SetFeedbackInfo, params);
}

void OrvaPlayerOtherInfoModel::resSetFeedbackInfo(CommandResult result)
{
    if (replyOutcome(result) != ReplyOutcome::Usable) {
        // Both texts are empty when there is no usable answer; otherwise the code and description
        // are passed on uninterpreted.
        emit sigFeedbackResult(QString(), QString());
        return;
    }
    const UcResultReader reader(result);
    emit sigFeedbackResult(reader.decoded("code"), reader.decoded("desc"));
}

void OrvaPlayerOtherInfoModel::reqSaveFeedbackId(QString strID, bool bChecked)
{
    // Duplicates are kept: an id ticked twice counts twice in reqGetFeedCheckedCount(), and
    // removeOne() takes away only its first entry. Unticking an unknown id does nothing.
    if (bChecked)
        m_feedbackIds << strID;
    else
        m_feedbackIds.removeOne(strID);
}

bool OrvaPlayerOtherInfoModel::reqCheckEmail(QString strEmail) const
{
    const QByteArray text = strEmail.toUtf8();
    // Only asks for an @ that is not the first character: "a@b" gives index 1 and passes, "@b"
    // gives 0 and "ab" gives -1, and both fail.
    return text.indexOf('@') > 0;
}

void OrvaPlayerOtherInfoModel::reqShowPannel()
{
    emit sigShowPannel();
}

QString OrvaPlayerOtherInfoModel::reqFileInfo(QString data) const
{
    QJsonObject request;
    ComTool::getJsonObject(data, request);
    QJsonArray files;
    // A missing data array reads as empty and gives "[]". Skipped entries leave no gap, so the
    // caller has to match results by their url, not by position.
    for (const QJsonValue &value : request.value(QLatin1String("data")).toArray()) {
        const QString text = value.toString();
        const QUrl url(text);
        // Only the viewer's own files are described; any other address tells nothing here.
        if (!url.isValid() || !url.isLocalFile())
            continue;
        // A file that does not exist is still listed, with size 0 and isFile and isReadable false.
        const QFileInfo info(url.toLocalFile());
        files.append(QJsonObject{{"size", static_cast<double>(info.size())},
                                 {"isFile", info.isFile()},
                                 {"isReadable", info.isReadable()},
                                 {"url", text}});
    }
    return QString::fromUtf8(QJsonDocument(files).toJson(QJsonDocument::Compact));
}

void OrvaPlayerOtherInfoModel::reqStatisticsInfo(TrackStruct &track)
{
    TaskParams params;
    putGroup(params, {{"statisticsislive", &track.isLive},
                      {"statisticsvideoid", &track.videoId},
                      {"statisticsduration", &track.duration}});
    putGroup(params, {{"statisticsactionName", &track.actionName},
                      {"statisticscategory", &track.category},
                      {"statisticslabel", &track.label}});
    putGroup(params, {{"statisticsvodplaytime", &track.vodPlayTime},
                      {"statisticsvodvideoid", &track.vodVideoId},
                      {"statisticsvodvideotitle", &track.vodVideoTitle},
                      {"statisticsvodvideourl", &track.vodVideoUrl}});
    // A single filled value brings in the whole group: with only stallCount set, all eleven keys
    // go out, ten of them empty.
    putGroup(params, {{"statisticsliveplaytime", &track.livePlayTime},
                      {"statisticslivevideoid", &track.liveVideoId},
                      {"statisticslivevideotitle", &track.liveVideoTitle},
                      {"statisticslivevideourl", &track.liveVideoUrl},
                      {"statisticsloadtime", &track.loadTime},
                      {"statisticsloadsucceed", &track.loadSucceed},
                      {"statisticsuseractivitytime", &track.userActivityTime},
                      {"statisticscatonnum", &track.stallCount},
                      {"statisticscatontime", &track.stallTime},
                      {"statisticshttperror", &track.httpError},
                      {"statisticscndcode", &track.cdnCode}});
    // Sent even when all four groups were left out.
    send(cmd::receiveStatisticsInfo, params);
}

void OrvaPlayerOtherInfoModel::reqLanuchStatistic(int, int)
{
}
