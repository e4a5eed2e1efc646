#pragma once

#include "OrvaHlsProxy/dic.h"
#include "OrvaHlsProxy/hlsplaylist.h"

#include <QMap>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class HttpConnection;
class SimpleHttpServer;

// What the manager hands a session proxy to start it, and what the start fills in.
struct HlsProxyParam {
    std::string originAddress;
    std::string defaultVariant;
    std::string sessionId;
    std::string mediaType;
    std::string cdnsip;
    std::string cdncip;
    std::string proxyAddress;
    std::string errorText;
    // Refused for what the proxy does not carry: the stream plays from its address.
    bool notCarried = false;
    double initVariantDuration = 0;
    double initVariantStartTime = 0;
    long long initVariantIndex = 0;
    long long beginTime = 0;
    std::vector<Dic> allVariantInfo;
};

// One play session: hands the player a one-segment playlist per request on the session's own
// route, prepares the next segment 200 ms later, and takes the seek, switch and monitor actions.
class HlsProxy
{
public:
    using Clock = std::chrono::system_clock;

    HlsProxy();
    virtual ~HlsProxy();
    HlsProxy(const HlsProxy &) = delete;
    HlsProxy &operator=(const HlsProxy &) = delete;

    virtual int StartProxy(HlsProxyParam &param);
    virtual int StopProxy();

    int GetContent(std::string &out);
    int Seek(unsigned long long positionMs, double &segmentStart);
    int HandleSeek(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params);
    int HandleSwitchVariant(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params);
    int HandleMonitor(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params);

    bool IsStopped() const { return *m_stopped; }
    void SetStopped() { *m_stopped = true; }
    Clock::time_point LastRequest() const { return m_lastRequest; }
    const std::string &Route() const { return m_route; }
    // A request of the session is being answered (it may wait for the origin): the session
    // must stay.
    bool IsBusy() const { return m_busy; }

private:
    int HandleRequest(std::shared_ptr<HttpConnection> connection);
    int Serve(const std::shared_ptr<HttpConnection> &connection, QMap<QString, QString> &params);
    int CurrentVariant(hlsproxy::HlsVariantPtr &variant) const;
    void PrepareLater(const hlsproxy::HlsVariantPtr &variant);

    hlsproxy::HlsPlaylist *m_pOriginPlaylist = nullptr;
    std::shared_ptr<SimpleHttpServer> m_server;
    std::string m_originAddress;
    std::string m_route;
    std::string m_lastAnswer;
    long long m_answerCount = 0;
    // Shared with the preparation timers, which may fire after the proxy is gone.
    std::shared_ptr<bool> m_stopped = std::make_shared<bool>(false);
    Clock::time_point m_lastRequest;
    bool m_busy = false;
    std::deque<std::shared_ptr<HttpConnection>> m_waiting;
};
