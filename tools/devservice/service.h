#pragma once

#include "accountstate.h"
#include "channelstate.h"
#include "clock.h"
#include "crypto.h"
#include "datastore.h"
#include "epg.h"
#include "faultrules.h"
#include "httpserver.h"
#include "keptstate.h"
#include "pacing.h"
#include "mainconfig.h"
#include "mediafactory.h"
#include "mediaprofile.h"
#include "memberstate.h"
#include "options.h"
#include "recordstore.h"
#include "requestlog.h"
#include "router.h"
#include "sessions.h"
#include "socialstate.h"
#include "tls.h"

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
