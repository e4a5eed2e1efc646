#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"

#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playerinfo/cmediaplayermsghandler.h"
#include "OrvaBusinessData/playerinfo/orvaindexword.h"

#include <Poco/Exception.h>
#include <QDebug>
#include <new>

OrvaPlayerOtherInfoData::OrvaPlayerOtherInfoData(IOrvaCommonData *commonData)
    : m_commonData(commonData)
{
}

OrvaPlayerOtherInfoData::~OrvaPlayerOtherInfoData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaPlayerOtherInfoData" << "]";
    delete m_indexWord;
}

bool OrvaPlayerOtherInfoData::Init()
{
    if (!m_indexWord) {
        m_indexWord = new (std::nothrow) OrvaIndexWord();
        if (!m_indexWord)
            return false;
        m_indexWord->setClock([this] { return now(); });
    }
    return true;
}

void OrvaPlayerOtherInfoData::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void OrvaPlayerOtherInfoData::setSubscriptionTest(SubscriptionTest test)
{
    m_subscriptionTest = std::move(test);
}

void OrvaPlayerOtherInfoData::setCurrentPlayIdSource(PlayIdSource source)
{
    m_playIdSource = std::move(source);
}

long long OrvaPlayerOtherInfoData::now() const
{
    return m_clock ? m_clock() : static_cast<long long>(ComNetTool::GetServiceTime(false));
}

bool OrvaPlayerOtherInfoData::isSubscribed(const std::string &programmeId) const
{
    return m_subscriptionTest && m_subscriptionTest(programmeId);
}

std::string OrvaPlayerOtherInfoData::currentPlayId() const
{
    return m_playIdSource ? m_playIdSource() : std::string();
}

bool OrvaPlayerOtherInfoData::waitsForAnswer(unsigned long long cmd)
{
    switch (cmd) {
    case cmd::OnStartIsFirstRun:
    case cmd::reqMainConfig:
    case cmd::LoadChannelEPGINF:
    case cmd::LoadHotWord:
    case cmd::LoadAssociationalWord:
    case cmd::GetIsNeedUpdate:
    case cmd::OnLiveStrategy:
    case cmd::OnShare:
    case cmd::OnMediaPlayerOneEPG:
    case cmd::OnCheckVideoCopyright:
    case cmd::GetLiveTalkInfo:
    case cmd::ReqreqTalkInfo:
    case cmd::SetFeedbackInfo:
    case cmd::OnVideoCopyrightOneDay:
        return true;
    default:
        return false;
    }
}

void OrvaPlayerOtherInfoData::answer(const InputMessage &message, CommandResult &result)
{
    m_answered = true;
    if (m_commonData)
        m_commonData->notifyUI(message, result);
}

void OrvaPlayerOtherInfoData::dispatchTask(InputMessage &message)
{
    CommandResult result = newCommandResult();
    if (!result)
        return;
    const Task_PlayerOther_info row = OrvaDispatchTask::instance()->getPlayerinfoTask(message.cmd);
    if (!row.handler) {
        replyFailure(m_commonData, message, result, notAvailableText(message.cmd, row.name));
        return;
    }
    m_answered = false;
    try {
        (this->*row.handler)(message, result);
    } catch (const Poco::Exception &e) {
        qDebug().noquote() << "[OrvaBusinessdata]" << "dispatchTask" << "cmd" << message.cmd
                           << QString::fromStdString(e.displayText());
    } catch (const std::exception &e) {
        qDebug().noquote() << "[OrvaBusinessdata]" << "dispatchTask" << "cmd" << message.cmd << e.what();
    } catch (...) {
        logSwallowed("OrvaPlayerOtherInfoData::dispatchTask", QStringLiteral("command %1").arg(message.cmd));
    }
    // A parameter of the wrong type must not leave a waiting sender without an answer.
    if (!m_answered && waitsForAnswer(message.cmd)) {
        CommandResult failure = new Poco::JSON::Object();
        if (message.cmd == cmd::OnCheckVideoCopyright)
            failure->set("videoType", -1);
        // Empty texts, so that the dialog and the search panel keep what they show.
        if (message.cmd == cmd::SetFeedbackInfo) {
            failure->set("code", std::string());
            failure->set("desc", std::string());
        }
        if (message.cmd == cmd::LoadAssociationalWord)
            failure->set("associationalword", std::string());
        setSuccess(failure, false);
        answer(message, failure);
    }
}

bool OrvaPlayerOtherInfoData::IsFirstStart() const
{
    return ComConfig::instance()->m_isFirstRun;
}

int OrvaPlayerOtherInfoData::emptyTask(InputMessage &, CommandResult &)
{
    return 1;
}

int OrvaPlayerOtherInfoData::receiveStatisticsInfo(InputMessage &, CommandResult &)
{
    return 1;
}

int OrvaPlayerOtherInfoData::OnStartIsFirstRun(InputMessage &message, CommandResult &result)
{
    setSuccess(result, true);
    result->set("data", IsFirstStart());
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::reqMainConfig(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    const std::string address = ComConfig::instance()->getComServerConfigAdd().toStdString();
    const std::string body = ComNetTool::GetHttpInfo(address, "GET", 6, std::string());
    if (!body.empty()) {
        // The cache is written here, off the GUI thread that applies the answer.
        UrlManager::storeWebConfig(QString::fromStdString(body));
        setSuccess(result, true);
        result->set("data", body);
    }
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::GetIsNeedUpdate(InputMessage &message, CommandResult &result)
{
    ComVersionInfo *version = ComVersionInfo::instance();
    // Without a readable description the dialog must say the version could not be checked,
    // not that this one is the newest.
    if (!version->checkIsNeedUpdate() || !version->lastFetchSucceeded()) {
        qDebug() << "[OrvaMain]" << "GetIsNeedUpdate" << "[HttpResponse]Async get check update data failed";
        setSuccess(result, false);
        answer(message, result);
        return 0;
    }
    qDebug() << "[OrvaMain]" << "GetIsNeedUpdate" << "[HttpResponse]Async get update check data succeed";
    const ComVersionInfo::UpdateState state = version->updateState();
    setSuccess(result, true);
    result->set("reqisupsdate", state.isUpdate);
    result->set("requpdatemessage", state.updateMsg.toStdString());
    result->set("requpdatetype", state.updateType);
    result->set("requpdateurl", state.updateUrl.toStdString());
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::AsyncInitData(InputMessage &, CommandResult &)
{
    LiveConfig::instance()->Init();
    return 1;
}

int OrvaPlayerOtherInfoData::MediaPlayerMsgHandler(InputMessage &message, CommandResult &result)
{
    const int handled = CMediaPlayerMsgHandler::HandleMessage(message, result);
    answer(message, result);
    return handled;
}
