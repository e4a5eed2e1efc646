#include "PlayMetrics/rizazeriroros.h"

#include "Common/toolkit/comtool.h"
#include "PlayMetrics/rizazerirorodata.h"
#include "TrackLib/idivovuduvoziz.h"

#include <QDebug>

IPlayMetrics *createIPlayMetrics(PlayMetricsType type)
{
    if (type != PlayMetrics_Analytics)
        return nullptr;
    auto *metrics = new RizAzeriroros;
    if (!metrics->Init()) {
        delete metrics;
        ComTool::handleOutOfMemory(true);
        return nullptr;
    }
    return metrics;
}

void destoryIPlayMetrics(IPlayMetrics *&metrics)
{
    if (!metrics)
        return;
    delete metrics;
    metrics = nullptr;
}

RizAzeriroros::~RizAzeriroros()
{
    qDebug() << "PlayMetrics Destruct" << "[" << "~RizAzeriroros" << "]";
    onEnd();
    if (m_session)
        DestorySession(m_session);
    delete m_data;
}

bool RizAzeriroros::Init()
{
    m_data = new RizAzeriroroData;
    return true;
}

void RizAzeriroros::destorySession()
{
    DestorySession(m_session);
}

IStatisticsData *RizAzeriroros::data()
{
    return m_data;
}

void RizAzeriroros::setPlaySessionQueryFunc(QueryFunc func)
{
    m_queryFunc = std::move(func);
}

_rizazerirorodata *RizAzeriroros::record() const
{
    if (!m_data)
        return nullptr;
    _rizazerirorodata *target = nullptr;
    m_data->toTargetData(reinterpret_cast<StatisticsTargetData *>(&target));
    return target;
}

IDivOvuduvoziz *RizAzeriroros::currentOrNewSession()
{
    if (!m_session)
        m_session = CreateSession();
    return m_session;
}

// --- Opening and closing ---

void RizAzeriroros::onLoading(std::string key)
{
    m_ended = true;
    if (m_session) {
        m_session->onEnd();
        DestorySession(m_session);
    }
    const _rizazerirorodata *data = record();
    if (!data)
        return;
    m_session = CreateSession();
    if (!m_session)
        return;
    m_session->setPlaySessionQueryFunc(m_queryFunc);
    m_session->setStatisticsData(*data);
    m_session->onLoading(std::move(key));
}

void RizAzeriroros::onEnd()
{
    if (!m_session || m_ended)
        return;
    m_session->onEnd();
    DestorySession(m_session);
    m_ended = true;
    if (m_data)
        m_data->clear();
}

void RizAzeriroros::onStopped()
{
    // A stop before playback began sends no end: the session waits for the next loading.
    onEnd();
}

void RizAzeriroros::onError(const OrvaError &error)
{
    qDebug() << "logkey_player_detail" << "onError" << __LINE__ << error.getConvivaErrMsg();
    if (!m_session)
        return;
    m_session->onError(error);
    DestorySession(m_session);
    if (m_data)
        m_data->clear();
}

// --- Forwarding to the open session ---

void RizAzeriroros::onLoaded()
{
    if (m_session)
        m_session->onLoaded();
}

void RizAzeriroros::onPlay()
{
    m_ended = false;
    if (m_session)
        m_session->onPlay();
}

void RizAzeriroros::onPause()
{
    if (m_session)
        m_session->onPause();
}

void RizAzeriroros::onSeeking(uint64_t pos)
{
    if (m_session)
        m_session->onSeeking(pos);
}

void RizAzeriroros::onSeeked()
{
    if (m_session)
        m_session->onSeeked();
}

void RizAzeriroros::onBuffering(uint32_t percent)
{
    if (m_session)
        m_session->onBuffering(percent);
}

void RizAzeriroros::onPostionChanged(uint64_t pos)
{
    if (m_session)
        m_session->onPostionChanged(pos);
}

void RizAzeriroros::onDurationChanged(uint64_t duration)
{
    if (m_session)
        m_session->onDurationChanged(duration);
}

void RizAzeriroros::onBitrateChanged(uint64_t bitrate)
{
    // The reporter counts in kbit/s.
    if (m_session)
        m_session->onBitrateChanged(bitrate / 1000);
}

void RizAzeriroros::onEncodedFramerateChanged(uint32_t frame)
{
    if (m_session)
        m_session->onEncodedFramerateChanged(frame);
}

void RizAzeriroros::onSetFullScreen(bool on)
{
    if (m_session)
        m_session->setFullScreen(on);
}

void RizAzeriroros::onPlayerAction(QJsonObject action)
{
    if (m_session)
        m_session->sendPlayerAction(action);
}

void RizAzeriroros::sendVdnRequireFailedEvent(const OrvaError &error)
{
    if (m_session)
        m_session->sendVdnRequireFailedEvent(error);
}

void RizAzeriroros::onUpdateContentInfo()
{
    const _rizazerirorodata *data = record();
    if (m_session && data)
        m_session->setStatisticsData(*data);
}

// --- Reports with a session of their own ---

void RizAzeriroros::onSoftwareStart()
{
    if (m_session)
        DestorySession(m_session);
    m_session = CreateSession();
    if (!m_session)
        return;
    m_session->onLaunch();
    DestorySession(m_session);
}

void RizAzeriroros::onClickEvent(QString json)
{
    IDivOvuduvoziz *click = CreateSession();
    if (!click)
        return;
    click->sendClickEvent(json);
    delete click;
}

void RizAzeriroros::sendEvent(OrvaError error)
{
    if (IDivOvuduvoziz *session = currentOrNewSession())
        session->sendEvent(error);
}

void RizAzeriroros::sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &event)
{
    _rizazerirorodata data;
    data.clear();
    data.title = event.title;
    data.displayTitle = event.title;
    data.locIsp = event.isp;
    data.locCity = event.city;
    data.locProvince = event.province;
    data.locCountry = event.country;
    data.locIp = event.ip;
    IDivOvuduvoziz *session = currentOrNewSession();
    if (!session)
        return;
    session->setStatisticsData(data);
    _eventparam param;
    param.eventTitle = event.title;
    param.error = OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString());
    param.error.setVSFcodeFlag(0);
    session->sendNoCopyrightEvent(param);
}

void RizAzeriroros::onStopping() {}
void RizAzeriroros::onAdEnd() {}
void RizAzeriroros::onAdStart() {}
void RizAzeriroros::onChangeBitrateType(QString) {}
