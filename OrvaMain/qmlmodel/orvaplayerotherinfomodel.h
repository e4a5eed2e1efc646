#pragma once

#include "OrvaMain/qmlmodel/commodel.h"
#include "OrvaMain/qmlmodel/trackstruct.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class TaskParams;

// The player page's side-information model ("po_server"): live comments, the programme
// guide's date strip and lists, search words, sharing, the update check, feedback and
// statistics events. It sends commands of the side-information group and turns their
// results into signals for the pages. Main thread only.
// Members defined beyond orvaplayerotherinfomodel.cpp: orvaplayerotherinfomodel_programme.cpp
// (`reqEPGDataInfo`, `reqShowEPGListByChannelInfo`, `replyLoadEPGDataInfo`, `reqShowHotWordInfo`,
// ...); orvaplayerotherinfomodel_service.cpp (`reqShareCurrentMedia`, `replyShareCurrentMedia`,
// `reqOrvaIsNeedUpdate`, `replyOrvaIsNeedUpdate`, ...).
class OrvaPlayerOtherInfoModel : public ComModel
{
    Q_OBJECT

public:
    using NetworkCheck = std::function<bool()>;
    using BrowserOpener = std::function<void(const std::string &url)>;

    OrvaPlayerOtherInfoModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaPlayerOtherInfoModel() override;

    // Whether the network is up; by default the connectivity watch.
    void setNetworkCheck(NetworkCheck check) { m_networkUp = std::move(check); }
    // How a share page is opened; by default the system browser.
    void setBrowserOpener(BrowserOpener opener) { m_openBrowser = std::move(opener); }

    // --- Live comments ---
    Q_INVOKABLE void reqLoadMoreChatComment(int nPage, int nCommnets = 50);
    Q_INVOKABLE void reqLoadMoreChatComment(QString strItemId, int nPage, int nCommnets = 50);
    Q_INVOKABLE void reqSendMessageToService(QString strMessage);
    Q_INVOKABLE void reqSendAgreeToService(QString strBelongToPID, QString strBelongToTID);
    Q_INVOKABLE void reqSendReplyMessageToService(QString strBelongToPID, QString strBelongToTID,
                                                  QString strReplyMessage);
    Q_INVOKABLE void reqLoadMoreReplyMessage(QString strBelongToPID, QString strBelongToTID, int nPage, int nReplys);
    Q_INVOKABLE void reqRunChartviewTimer(bool isRun);

    // --- Programme guide and search words ---
    Q_INVOKABLE void reqEPGDataInfo();
    Q_INVOKABLE void reqShowEPGListByChannelInfo(QString programInfo, int date = -1);
    Q_INVOKABLE void reqShowHotWordInfo();
    Q_INVOKABLE void reqShowAssociationalWordInfo(QString associationalWordInfo);
    Q_INVOKABLE void reqPlayerChannelConfig(QString channel);

    // --- Share, update check, feedback, statistics ---
    Q_INVOKABLE void reqShareCurrentMedia(int type);
    Q_INVOKABLE void reqOrvaIsNeedUpdate(bool isAuto = true);
    Q_INVOKABLE void reqMenuShowFeedbackDialog();
    Q_INVOKABLE void reqGetFeedbackInfo();
    Q_INVOKABLE void reqSetFeedbackInfo(QString Content, QString Email, QString Tel, QString picture);
    Q_INVOKABLE void reqSaveFeedbackId(QString strID, bool bChecked);
    Q_INVOKABLE int reqGetFeedCheckedCount() const { return m_feedbackIds.size(); }
    Q_INVOKABLE bool reqCheckEmail(QString strEmail) const;
    Q_INVOKABLE void reqShowPannel();
    Q_INVOKABLE QString reqFileInfo(QString data) const;
    void reqStatisticsInfo(TrackStruct &track);
    Q_INVOKABLE void reqLanuchStatistic(int w, int h);

    bool updateCheckIsAutomatic() const { return m_updateIsAuto; }

signals:
    void sigLiveTalkInfo(QString strType, QString messageInfo);
    void sigReplyChatInfo(QString strType, QString strPid, QString messageInfo);
    void sigRunChartviewTimer(bool isRun);
    void sigEPGDataInfo(QString dataInfo);
    void sigEPGInfo(QString epgInfo);
    void sigHotWordList(QString errMsgStr, QString strHotWord);
    void sigAssociationalWordList(QString errMsgStr, QString strAssociationalWord);
    void sigPlayerChannelConfig(QString errMsgStr, QString errTypeStr, qint64 configAddress);
    void sigMenuShowVersionCheckDialog();
    void sigOrvaIsNeedUpdate(bool isUpdate, int updateType, QString updateMsg, QString updateUrl);
    void sigMenuShowFeedbackDialog();
    void sigFeedbackInfo(QString listType);
    void sigFeedbackResult(QString strCode, QString strMsg);
    void sigShowPannel();
    void sigHasLaunch();

private:
    void send(unsigned long commandId, const TaskParams &params);
    // The comment service's proof of the poster: "uid=..&time=.." in Base64.
    QByteArray userProof() const;

    void replyLoadMoreChatComment(CommandResult result);
    void replyLoadMoreReplyMessage(CommandResult result);
    void replyLoadEPGDataInfo(CommandResult result);
    void replyLoadHotWordDataInfo(CommandResult result);
    void replyLoadAssociationalWordList(CommandResult result);
    void replyPlayerChannelConfig(CommandResult result);
    void replyShareCurrentMedia(CommandResult result);
    void replyOrvaIsNeedUpdate(CommandResult result);
    void resGetFeedbackInfo(CommandResult result);
    void resSetFeedbackInfo(CommandResult result);

    NetworkCheck m_networkUp;
    BrowserOpener m_openBrowser;
    QStringList m_feedbackIds;
    bool m_updateIsAuto = true;
};
