#pragma once

#include "tools/devservice/accountstate.h"
#include "tools/devservice/channelstate.h"
#include "tools/devservice/clock.h"
#include "tools/devservice/crypto.h"
#include "tools/devservice/datastore.h"
#include "tools/devservice/epg.h"
#include "tools/devservice/faultrules.h"
#include "tools/devservice/httpserver.h"
#include "tools/devservice/keptstate.h"
#include "tools/devservice/mainconfig.h"
#include "tools/devservice/mediafactory.h"
#include "tools/devservice/mediaprofile.h"
#include "tools/devservice/memberstate.h"
#include "tools/devservice/options.h"
#include "tools/devservice/pacing.h"
#include "tools/devservice/recordstore.h"
#include "tools/devservice/requestlog.h"
#include "tools/devservice/router.h"
#include "tools/devservice/sessions.h"
#include "tools/devservice/socialstate.h"
#include "tools/devservice/tls.h"

#include <functional>
#include <memory>

namespace devservice {

// The whole emulator: data, state, routes and the server, in start-up order.
class Service
{
public:
    explicit Service(const Options &options); // loads and checks the data; throws DataError
    ~Service();

    // Work folder, key pair, media, port, routes, seeding and ready file; throws on failure.
    void start();
    void stop();

    int httpPort() const { return m_http.port(); }
    int httpsPort() const { return m_https.port(); }
    const std::string &origin() const { return m_context.origin; }
    const std::string &workDir() const { return m_workDir; }

    // Everything that /_dev/reset puts back, with the hooks of each area.
    void reset();
    void onReset(std::function<void()> hook) { m_resetHooks.push_back(std::move(hook)); }

    // JSON text as the options want it written.
    std::string json(const Poco::Dynamic::Var &value) const;
    Reply reply(const Poco::Dynamic::Var &value, int status = 200) const;
    std::string poster(const std::string &id) const { return origin() + "/img/poster/" + id + ".png"; }
    // The user id of the request's "verifycode" cookie; empty when logged out.
    std::string sessionUser(const Request &request) const;

    const Options options;
    DataStore data;
    Clock clock;
    Epg epg{data};
    RequestLog log;
    FaultRules faults;
    Pacing pacing;
    Router router;
    MainConfig mainConfig{data};
    // Before what it keeps, so that it outlives them.
    KeptState kept{options.keepState};
    Sessions sessions;
    RecordStore records{data, epg};
    SocialState social{data};
    ChannelState channels{data};
    AccountState account{data};
    MemberState members{data, options.autoPay};
    std::unique_ptr<RsaKeyPair> rsa;
    std::unique_ptr<Tls> tls;
    std::unique_ptr<MediaFactory> media;

private:
    void registerPictures();
    void registerStreams();
    void writeReadyFile() const;

    ServerContext m_context;
    HttpServer m_http{m_context};
    HttpServer m_https{m_context};
    std::string m_workDir;
    std::vector<std::function<void()>> m_resetHooks;
    bool m_started = false;
};

} // namespace devservice
