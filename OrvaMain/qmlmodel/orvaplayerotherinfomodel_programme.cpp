/*
 * Builds the guide's date strip and carries the programme list, search word and channel
 * configuration requests with their answers. The date strip is computed on the spot and emitted at
 * once; the others go through send() and are answered later in the matching reply method. Those
 * reply methods share one pattern: no result stays silent, a failed one emits a signal with empty
 * or failure values, and a usable one emits the data.
 */
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"

#include "Common/base/comcode.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/replyrule.h"
#include "OrvaMain/qmlmodel/taskparams.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <exception>

namespace {

// These texts, "succeeded" and "failed", are the first argument of the two word-list signals, so a
// slot that compares them depends on the exact wording.
const QString kSucceeded = QStringLiteral("成功");
const QString kFailed = QStringLiteral("失败");

} // namespace

void OrvaPlayerOtherInfoModel::reqEPGDataInfo()
{
    // The server's day, cut by the viewer's own time zone: five days back, today, tomorrow.
    const QDate today = QDateTime::fromSecsSinceEpoch(ComNetTool::GetServiceTime(false)).date();
    QStringList days;
    // The offset i - 5 runs from -5 to 1, and i == 5 is today. If today is 3 May, i = 0 gives 28
    // April, labelled 4月28日 with a reqDate ending in 0428, and i = 6 gives 5月4日. Only today gets a
    // word instead of a date.
    for (int i = 0; i < 7; ++i) {
        const QDate day = today.addDays(i - 5);
        const QString label = i == 5 ? QStringLiteral("今天")
                                     : day.toString(QStringLiteral("M")) + QStringLiteral("月")
                + day.toString(QStringLiteral("d")) + QStringLiteral("日");
        // The JSON is put together by hand without escaping, which holds as long as labels and
        // dates contain no quotes or backslashes.
        days << QStringLiteral("{\"showDate\":\"%1\",\"reqDate\":\"%2\"}")
                    .arg(label, day.toString(QStringLiteral("yyyyMMdd")));
    }
    emit sigEPGDataInfo(QLatin1Char('[') + days.join(QLatin1Char(',')) + QLatin1Char(']'));
}

void OrvaPlayerOtherInfoModel::reqShowEPGListByChannelInfo(QString programInfo, int date)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(programInfo.toUtf8(), &error);
    // A parse error is only logged: the object is then empty, the media data keeps its values, and
    // the command goes out with an empty channel id and name.
    if (error.error != QJsonParseError::NoError)
        qDebug() << "reqShowEPGListByChannelInfo" << "line:" << __LINE__ << "Parse error, data:" << programInfo;
    const QJsonObject info = document.object();
    // The value must be a JSON string; toString() turns a number into an empty text.
    const QString channelId = info.value(QLatin1String("itemId")).toString();
    const QString channelName = info.value(QLatin1String("itemName")).toString();
    // Only keys present in the input overwrite the stored guide values, so an input without
    // itemUrl leaves the previous channel URL in place. The URL is stored here but not sent with
    // the command.
    if (m_mediaData) {
        if (info.contains(QLatin1String("itemId")))
            m_mediaData->setEpgProgramID(channelId);
        if (info.contains(QLatin1String("itemUrl")))
            m_mediaData->setEpgChannelURL(info.value(QLatin1String("itemUrl")).toString());
        if (info.contains(QLatin1String("itemName")))
            m_mediaData->setEpgProgramTitle(channelName);
    }
    TaskParams params;
    params.text("channeldata", channelId).text("channelnamedata", channelName).number("dateinfo", date);
    send(cmd::LoadChannelEPGINF, params);
}

void OrvaPlayerOtherInfoModel::replyLoadEPGDataInfo(CommandResult result)
{
    // No result leaves the page as it is, whereas a failure sends an empty text that the page can
    // use to clear its list.
    switch (replyOutcome(result)) {
    case ReplyOutcome::NoResult:
        return;
    case ReplyOutcome::Failed:
        emit sigEPGInfo(QString());
        return;
    case ReplyOutcome::Usable:
        emit sigEPGInfo(UcResultReader(result).text("epgprogramfirthday"));
        return;
    }
}

void OrvaPlayerOtherInfoModel::reqShowHotWordInfo()
{
    // With the network down nothing is sent and no signal follows, not even a failed one.
    if (!m_networkUp())
        return;
    send(cmd::LoadHotWord, TaskParams());
}

void OrvaPlayerOtherInfoModel::replyLoadHotWordDataInfo(CommandResult result)
{
    switch (replyOutcome(result)) {
    case ReplyOutcome::NoResult:
        return;
    case ReplyOutcome::Failed:
        emit sigHotWordList(kFailed, QString());
        return;
    case ReplyOutcome::Usable:
        break;
    }
    // Declared outside the try block so that the success signal can be emitted after it: an
    // exception from a directly connected slot is then not mistaken for a failed conversion and
    // answered with a second signal.
    QString words;
    try {
        words = ComCode::changeCode(UcResultReader(result).utf8("hotword"));
    } catch (const std::exception &e) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << e.what();
        emit sigHotWordList(kFailed, QString());
        return;
    }
    emit sigHotWordList(kSucceeded, words);
}

void OrvaPlayerOtherInfoModel::reqShowAssociationalWordInfo(QString associationalWordInfo)
{
    // The empty text is tested first, so clearing the search box costs no network check.
    if (associationalWordInfo.isEmpty() || !m_networkUp())
        return;
    TaskParams params;
    params.text("associationalword", associationalWordInfo);
    send(cmd::LoadAssociationalWord, params);
}

void OrvaPlayerOtherInfoModel::replyLoadAssociationalWordList(CommandResult result)
{
    switch (replyOutcome(result)) {
    case ReplyOutcome::NoResult:
        return;
    case ReplyOutcome::Failed:
        emit sigAssociationalWordList(kFailed, QString());
        return;
    case ReplyOutcome::Usable:
        emit sigAssociationalWordList(kSucceeded, UcResultReader(result).decoded("associationalword"));
        return;
    }
}

void OrvaPlayerOtherInfoModel::reqPlayerChannelConfig(QString channel)
{
    TaskParams params;
    params.text("channel", channel);
    send(cmd::OnLiveStrategy, params);
}

void OrvaPlayerOtherInfoModel::replyPlayerChannelConfig(CommandResult result)
{
    switch (replyOutcome(result)) {
    case ReplyOutcome::NoResult:
        return;
    case ReplyOutcome::Failed:
        emit sigPlayerChannelConfig(QStringLiteral("0"), QStringLiteral("FAILED"), 0);
        return;
    case ReplyOutcome::Usable:
        emit sigPlayerChannelConfig(QStringLiteral("1"), QStringLiteral("OK"), UcResultReader(result).integer64("data"));
        return;
    }
}
