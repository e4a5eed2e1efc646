/*
 * Sends the live-comment commands to the task hub and turns their answers into signals for the
 * pages. A request fills a TaskParams and calls send(); the answer arrives separately, at the
 * handler the constructor registered under the same command id, and replyOutcome() decides whether
 * its fields may be read. The constructor also binds the guide, search, sharing, update and
 * feedback answers, whose reply methods are defined in the _programme and _service sources.
 * Posting a comment, an agreement or a reply has no handler here, so those requests end at send().
 */
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"

#include "Common/base/comcode.h"
#include "Common/net/comnetserver.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/replyrule.h"
#include "OrvaMain/qmlmodel/taskparams.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"
#include "TaskHub/itaskhub.h"

#include <QDebug>

namespace {

} // namespace

// Both function members start out callable because the search-word requests and
// replyShareCurrentMedia() call them without testing for an empty std::function; the setters must
// be given a callable too.
OrvaPlayerOtherInfoModel::OrvaPlayerOtherInfoModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent), m_networkUp(&isHaveNetWork), m_openBrowser(&ComTool::openUrlWithBorwer)
{
    // The lambdas capture the raw this pointer, so no handler may run once the model is gone.
    addHandlerFunc(cmd::GetLiveTalkInfo, [this](const CommandResult &r) { replyLoadMoreChatComment(r); });
    addHandlerFunc(cmd::ReqreqTalkInfo, [this](const CommandResult &r) { replyLoadMoreReplyMessage(r); });
    addHandlerFunc(cmd::LoadChannelEPGINF, [this](const CommandResult &r) { replyLoadEPGDataInfo(r); });
    addHandlerFunc(cmd::LoadHotWord, [this](const CommandResult &r) { replyLoadHotWordDataInfo(r); });
    addHandlerFunc(cmd::LoadAssociationalWord, [this](const CommandResult &r) { replyLoadAssociationalWordList(r); });
    // Never answered by the business side; kept so a future answer has its reader.
    addHandlerFunc(cmd::OnLiveStrategy, [this](const CommandResult &r) { replyPlayerChannelConfig(r); });
    addHandlerFunc(cmd::OnShare, [this](const CommandResult &r) { replyShareCurrentMedia(r); });
    addHandlerFunc(cmd::GetIsNeedUpdate, [this](const CommandResult &r) { replyOrvaIsNeedUpdate(r); });
    addHandlerFunc(cmd::GetFeedbackInfo, [this](const CommandResult &r) { resGetFeedbackInfo(r); });
    addHandlerFunc(cmd::SetFeedbackInfo, [this](const CommandResult &r) { resSetFeedbackInfo(r); });
}

OrvaPlayerOtherInfoModel::~OrvaPlayerOtherInfoModel()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaPlayerOtherInfoModel" << "]";
}

// Without a task hub the command is dropped, and no signal tells the page about it.
void OrvaPlayerOtherInfoModel::send(unsigned long commandId, const TaskParams &params)
{
    if (m_taskHub)
        m_taskHub->addTask(commandId, &params.map());
}

// Encodes the UTF-8 bytes of user id and service time in seconds: user 42 at 1700000000 gives
// uid=42&time=1700000000 before Base64. Without buffer data the id part is empty. The time is read
// on each call, so a proof belongs to the request being built.
QByteArray OrvaPlayerOtherInfoModel::userProof() const
{
    const QString uid = m_bufferData ? m_bufferData->userId() : QString();
    const QString proof = QStringLiteral("uid=%1&time=%2").arg(uid).arg(ComNetTool::GetServiceTime(false));
    return proof.toUtf8().toBase64();
}

void OrvaPlayerOtherInfoModel::reqLoadMoreChatComment(int nPage, int nCommnets)
{
    // Without media data the item id is empty and the request still goes out.
    reqLoadMoreChatComment(m_mediaData ? m_mediaData->getCurrentItemID() : QString(), nPage, nCommnets);
}

void OrvaPlayerOtherInfoModel::reqLoadMoreChatComment(QString strItemId, int nPage, int nCommnets)
{
    TaskParams params;
    params.text("livetalkitemid", strItemId).number("livetalkcommnets", nCommnets).number("livetalkpage", nPage);
    send(cmd::GetLiveTalkInfo, params);
}

// The proofs below are the service's own protocol; they go to the task hub only and are
// never written to the log.
void OrvaPlayerOtherInfoModel::reqSendMessageToService(QString strMessage)
{
    const QString channel = m_mediaData ? m_mediaData->getCurrentChannel() : QString();
    TaskParams params;
    params.text("liveposttalkchannel", channel)
        .text("liveposttalkmessage", strMessage)
        .text("liveposttalkdatamsg", QString::fromLatin1(userProof()));
    send(cmd::SendLiveTalkInfo, params);
}

void OrvaPlayerOtherInfoModel::reqSendAgreeToService(QString strBelongToPID, QString strBelongToTID)
{
    const QString channel = m_mediaData ? m_mediaData->getCurrentChannel() : QString();
    TaskParams params;
    // Base64 may contain +, / and =, which have their own meaning in a URL, hence the extra
    // urlEncode() here and in the reply request; a posted comment carries the bare Base64.
    params.text("liveagreetalkpid", strBelongToPID)
        .text("liveagreetalktid", strBelongToTID)
        .text("liveagreetalkchannel", channel)
        .text("liveagreetalkdata", QString::fromStdString(ComCode::urlEncode(userProof().toStdString())));
    send(cmd::SendAgreeTalkInfo, params);
}

void OrvaPlayerOtherInfoModel::reqSendReplyMessageToService(QString strBelongToPID, QString strBelongToTID,
                                                            QString strReplyMessage)
{
    const QString channel = m_mediaData ? m_mediaData->getCurrentChannel() : QString();
    TaskParams params;
    params.text("livereqgettalkpid", strBelongToPID)
        .text("livereqgettalktid", strBelongToTID)
        .text("livereqgettalkchannel", channel)
        .text("livereqgettalkmessage", strReplyMessage)
        .text("livereqreqgettalkdata", QString::fromStdString(ComCode::urlEncode(userProof().toStdString())));
    send(cmd::GetAndReqTalkInfo, params);
}

void OrvaPlayerOtherInfoModel::reqLoadMoreReplyMessage(QString strBelongToPID, QString strBelongToTID, int nPage,
                                                       int nReplys)
{
    const QString channel = m_mediaData ? m_mediaData->getCurrentChannel() : QString();
    TaskParams params;
    params.text("livegetreqtalkinfopid", strBelongToPID)
        .text("livegetreqtalkinfotid", strBelongToTID)
        .number("livegetreqtalkinforeplycount", nReplys)
        .text("livegetreqtalkchannel", channel)
        .number("livegetreqtalkinfopage", nPage);
    // Despite the similar names, this command fetches replies for replyLoadMoreReplyMessage(),
    // while GetAndReqTalkInfo carries a reply being posted.
    send(cmd::ReqreqTalkInfo, params);
}

void OrvaPlayerOtherInfoModel::reqRunChartviewTimer(bool isRun)
{
    emit sigRunChartviewTimer(isRun);
}

void OrvaPlayerOtherInfoModel::replyLoadMoreChatComment(CommandResult result)
{
    // A missing result and a failed one both give type 0, so every answer that gets here yields
    // exactly one signal.
    if (replyOutcome(result) != ReplyOutcome::Usable) {
        emit sigLiveTalkInfo(QStringLiteral("0"), QString());
        return;
    }
    const QString comments = UcResultReader(result).decoded("responselivetalkdata");
    // An empty comment text is reported as type 0 too, so the page cannot tell it from a failure.
    if (comments.isEmpty())
        emit sigLiveTalkInfo(QStringLiteral("0"), QString());
    else
        emit sigLiveTalkInfo(QStringLiteral("1"), comments);
}

void OrvaPlayerOtherInfoModel::replyLoadMoreReplyMessage(CommandResult result)
{
    if (replyOutcome(result) != ReplyOutcome::Usable) {
        emit sigReplyChatInfo(QStringLiteral("0"), QString(), QString());
        return;
    }
    const UcResultReader reader(result);
    // Type 1 means only that the result was usable; unlike in replyLoadMoreChatComment(), the
    // message may still be empty. The pid comes from the answer and tells the receiver which
    // comment the replies belong to.
    emit sigReplyChatInfo(QStringLiteral("1"), reader.decoded("livegetreqtalkinfopid"),
                          reader.decoded("livegetreqtalkinfomessage"));
}
