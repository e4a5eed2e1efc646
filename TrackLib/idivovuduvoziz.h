#pragma once

#include "Common/base/orvaerror.h"
#include "TrackLib/rizazerirororecord.h"
#include "TrackLib/tracklib_global.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// A missing-rights event: the item's title and the error to report.
struct TRACKLIB_EXPORT _eventparam
{
    std::string eventTitle;
    OrvaError error;
};

// Answers the facts of a play session: fills the empty values of the named keys; 0 on success.
using PlaySessionQueryFunc = std::function<int(const std::string &, std::map<std::string, std::string> &)>;

// One analytics reporter session: the events of one play, or one lifecycle or click report.
// Every call comes from the thread the session lives in; nothing reports a failure back.
class TRACKLIB_EXPORT IDivOvuduvoziz : public QObject
{
    Q_OBJECT

public:
    explicit IDivOvuduvoziz(QObject *parent = nullptr) : QObject(parent) {}
    ~IDivOvuduvoziz() override = default;

    virtual void setPlaySessionQueryFunc(PlaySessionQueryFunc func) = 0;
    virtual void onLoaded() = 0;
    virtual void onLoading(std::string sessionKey) = 0;
    virtual void onPlay() = 0;
    virtual void onPause() = 0;
    virtual void onSeeking(uint64_t position) = 0;
    virtual void onSeeked() = 0;
    virtual void onBuffering(uint32_t percent) = 0;
    virtual void onStopping() {}
    virtual void onStopped() {}
    virtual void onEnd() = 0;
    virtual void onError(const OrvaError &error) = 0;
    virtual void onPostionChanged(uint64_t position) = 0;
    virtual void onDurationChanged(uint64_t duration) = 0;
    virtual void onBitrateChanged(uint64_t bitrate) = 0;
    virtual void onEncodedFramerateChanged(uint32_t framerate) = 0;
    virtual void onAdEnd() = 0;
    virtual void onAdStart() = 0;
    virtual void sendNoCopyrightEvent(const _eventparam &param) = 0;
    virtual void sendVdnRequireFailedEvent(const OrvaError &error) = 0;
    virtual void sendEvent(OrvaError error) = 0;
    virtual void setStatisticsData(const _rizazerirorodata &data) = 0;
    virtual void onLaunch() = 0;
    virtual void onUninst() = 0;
    virtual void onSetupInst() = 0;
    virtual void onUpdateSetup() = 0;
    virtual void onReLaunch() = 0;
    virtual void sendClickEvent(QString json) = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual void sendPlayerAction(QJsonObject action) = 0;
};

// A new session, or null when it could not be set up. Free it with DestorySession.
TRACKLIB_EXPORT IDivOvuduvoziz *CreateSession();
// Deletes the session later, on its own thread's event loop, and nulls the pointer. A session
// sends nothing when it goes; reports already handed to the sender still leave.
TRACKLIB_EXPORT void DestorySession(IDivOvuduvoziz *&session);
