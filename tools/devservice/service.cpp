#include "tools/devservice/service.h"

#include "tools/devservice/captchas.h"
#include "tools/devservice/hls.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/seeder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <unistd.h>

namespace devservice {

Service::Service(const Options &opts) : options(opts), clock(0)
{
    zone::use(options.tz);
    clock.setOffsetSeconds(options.clockOffset);
    data.load(options.dataDir);
    m_context.router = &router;
    m_context.log = &log;
    m_context.faults = &faults;
    m_context.pacing = &pacing;
    m_context.nowMs = [this] { return clock.nowMs(); };
}

Service::~Service()
{
    stop();
}

void Service::start()
{
    char pattern[] = "/tmp/orva-devservice-XXXXXX";
    if (!mkdtemp(pattern)) // mode 0700
        throw std::runtime_error("cannot make a work folder in /tmp");
    m_workDir = pattern;
    m_started = true;

    rsa = std::make_unique<RsaKeyPair>();
    tls = std::make_unique<Tls>(m_workDir, std::vector<std::string>{"localhost", data.deploymentValue("httpdns_host")});
    media = std::make_unique<MediaFactory>(options.mediaCache.empty() ? m_workDir + "/media" : options.mediaCache,
                                           options.mediaProfile);
    registerPictures();
    Captchas::addTo(*media);
    registerStreams();
    media->setProgress([](size_t made, size_t total) {
        std::cerr << "orva-devservice: media: " << made << " of " << total << " made" << std::endl;
    });
    media->prepare();

    try {
        m_http.bind(options.httpPort);
    } catch (const PortInUse &) {
        throw PortInUse("port " + std::to_string(options.httpPort) + " in use (--http-port)");
    }
    m_context.origin = "http://127.0.0.1:" + std::to_string(m_http.port());
    Poco::Net::Context::Params params;
    params.privateKeyFile = tls->keyFile();
    params.certificateFile = tls->certificateFile();
    params.verificationMode = Poco::Net::Context::VERIFY_NONE; // clients show no certificate
    params.loadDefaultCAs = false;
    Poco::Net::Context::Ptr context = new Poco::Net::Context(Poco::Net::Context::TLS_SERVER_USE, params);
    context->requireMinimumProtocol(Poco::Net::Context::PROTO_TLSV1_2);
    try {
        m_https.bind(options.httpsPort, context);
    } catch (const PortInUse &) {
        throw PortInUse("port " + std::to_string(options.httpsPort) + " in use (--https-port)");
    }
    mainConfig.setRunValue("ketu_dsc", "https://127.0.0.1:" + std::to_string(m_https.port()) + "/ca/"
                                           + tls->caFileName());
    if (!options.road.empty())
        mainConfig.chooseRoad(options.road);

    addConfigRoutes(*this);
    addContentRoutes(*this);
    addEpgRoutes(*this);
    addSideRoutes(*this);
    addRecordRoutes(*this);
    addAnalyticsRoutes(*this);
    addPictureRoutes(*this);
    addControlRoutes(*this);
    addVdnRoutes(*this);
    addVodStreamRoutes(*this);
    addLiveStreamRoutes(*this);
    addAdvertRoutes(*this);
    addAccountRoutes(*this);
    addMemberRoutes(*this);
    addPageRoutes(*this);
    addTlsRoutes(*this);
    reset();
    // The demo's logins and memberships go on from its last run.
    if (kept.keeps()) {
        sessions.restore(kept.section("sessions"));
        members.restore(kept.section("members"));
        sessions.setChanged([this](const JObject &all) { kept.store("sessions", all); });
        members.setChanged([this](const JObject &all) { kept.store("members", all); });
    }
    m_http.start();
    m_https.start();

    if (!options.seedUserData.empty())
        Seeder(*this).seed(options.seedUserData);
    if (!options.readyFile.empty())
        writeReadyFile();
}

void Service::stop()
{
    m_http.stop();
    m_https.stop();
    if (media)
        media->stopJobs();
    if (m_started && !m_workDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_workDir, ignored);
        m_workDir.clear();
    }
}

void Service::reset()
{
    faults.clear();
    pacing.clear();
    mainConfig.reset();
    sessions.reset();
    social.reset();
    channels.reset();
    clock.setOffsetSeconds(options.clockOffset);
    records.reset(origin(), static_cast<time_t>(clock.nowSeconds()));
    for (const auto &hook : m_resetHooks)
        hook();
}

std::string Service::json(const Poco::Dynamic::Var &value) const
{
    return toJson(value, options.escapeUnicode);
}

Reply Service::reply(const Poco::Dynamic::Var &value, int status) const
{
    // Data files write addresses as "${ORIGIN}"; every reply is filled in one place.
    return Reply::json(fillOrigin(json(value), origin()), status);
}

std::string Service::sessionUser(const Request &request) const
{
    const std::string cookie = request.cookie("verifycode");
    return cookie.empty() ? std::string() : sessions.userOf(cookie);
}

void Service::registerPictures()
{
    // Posters and screenshots are 16:9 frames of the item's pictures with its title, as the
    // pages show them; logos and avatars carry a name.
    auto poster = [this](const std::string &id, const std::string &title) {
        media->addPoster("/img/poster/" + id + ".png", 320, 180, id, title);
    };
    for (const Video &v : data.videos)
        poster(v.id, v.title);
    for (const VideoSet &s : data.sets)
        poster(s.id, s.title);
    for (const auto *docs : {&data.cms, &data.qvr, &data.set23, &data.set24, &data.custom})
        for (const auto &d : *docs)
            poster(d.first, d.second.title.empty() ? d.first : d.second.title);
    for (const MediaAccount &m : data.mediaAccounts)
        poster(m.id, m.name);
    for (const JObject &e : data.microEvents)
        poster(e->getValue<std::string>("id"), textOf(e, "title"));
    for (const JObject &m : data.matches) {
        const std::string id = m->getValue<std::string>("id");
        poster(id, textOf(m, "gameName"));
        media->addAvatar("/img/team/" + id + "-home.png", 100, textOf(m, "homeName"));
        media->addAvatar("/img/team/" + id + "-guest.png", 100, textOf(m, "guestName"));
    }
    for (const Channel &c : data.channels) {
        poster(c.id, c.title);
        media->addPoster("/pic/" + c.id + "_2.png", 320, 180, c.id, c.title);
        media->addLogo("/apple3g/orva/pc5/channelImg/" + c.id + ".png", 160, 90, c.id, c.title);
    }
    for (const User &u : data.users) {
        media->addAvatar("/img/face/" + u.id + ".png", 100, u.nickname);
        media->addAvatar("/img/face/" + u.id + "-2.png", 100, u.nickname + "-2"); // after a change
    }
    const JArray comments = data.side->getArray("comments");
    for (size_t i = 1; i <= comments->size() + 1; ++i) {
        const std::string author = i <= comments->size() ? textOf(comments->getObject(i - 1), "author") : "观众";
        media->addAvatar("/img/avatar/" + std::to_string(i) + ".png", 100, author);
    }
    const JArray pictures = data.adverts->getArray("pictures");
    for (unsigned i = 0; i < pictures->size(); ++i) {
        const JObject p = pictures->getObject(i);
        const std::string name = p->getValue<std::string>("name");
        media->addPicture("/img/ad/" + name + ".jpg", p->getValue<int>("width"), p->getValue<int>("height"),
                          "AD-" + name, "jpg");
    }
    media->addPicture("/img/cms/startpage.jpg", 1280, 720, "ORVA", "jpg");
}

void Service::registerStreams()
{
    const MediaProfile profile(options.mediaProfile);
    int item = 0;
    // Each item a tone of its own (440 Hz, 550 Hz, …), so a listener hears what plays.
    auto stream = [&](const std::string &key, const std::string &id, const Variant &v, int seconds, int tone,
                      int loopSeconds) {
        const std::string length = std::to_string(seconds);
        const std::string bar = std::to_string(std::max(8, v.height / 12));
        const std::string rate = std::to_string(profile.frameRate());
        const std::string picture = "testsrc2=size=" + std::to_string(v.width) + "x" + std::to_string(v.height)
                                    + ":rate=" + rate + ":duration=" + length;
        const std::string sound = "sine=frequency=" + std::to_string(tone) + ":sample_rate=32000:duration=" + length;
        const std::string titles = "drawbox=x=0:y=0:w=iw:h=" + bar + ":color=" + MediaFactory::colourFor(id)
                                   + ":t=fill,drawtext=fontfile=" + MediaFactory::kFont + ":text='" + id + " \u00b7 "
                                   + v.name + " \u00b7 %{pts\\:hms}'" + ":fontcolor=white:fontsize=" + bar + ":x=2:y=0";
        // A key frame begins every segment.
        const std::string keyFrames = std::to_string(MediaProfile::kSegmentSeconds * profile.frameRate());
        std::vector<std::string> args = {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound, "-vf", titles};
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-b:v", std::to_string(v.kbps) + "k", "-g",
                                 keyFrames, "-keyint_min", keyFrames, "-sc_threshold", "0", "-pix_fmt", "yuv420p"});
        args.insert(args.end(), {"-c:a", "aac", "-ac", "1", "-ar", "32000", "-b:a", "48k"});
        // The encoder's priming frame would make a loop's audio one frame longer than its
        // video, so that passes overlap; without it both start together.
        if (loopSeconds > 0)
            args.insert(args.end(), {"-bsf:a", "noise=drop=eq(n\\,0)"});
        media->addStream(key, args, loopSeconds);
    };
    for (const Channel &c : data.channels) {
        const int tone = 440 + 110 * item++;
        std::set<std::string> encoded;
        for (const Variant &declared : Hls::channelVariants(c.bitrate)) {
            const Variant &v = profile.encodedFor(declared.name);
            if (encoded.insert(v.name).second)
                stream("live/" + c.id + "/" + v.name, c.id, v, profile.liveLoopSeconds(), tone, profile.liveLoopSeconds());
        }
    }
    for (const Video &v : data.videos) {
        const int tone = 440 + 110 * item++;
        if (v.status != "1")
            continue; // a video taken offline has no media
        for (const Variant &variant : MediaProfile::declared())
            if (profile.encodes(variant.name))
                stream("vod/" + v.id + "/" + variant.name, v.id, profile.encodedFor(variant.name),
                       profile.vodSeconds(v.seconds), tone, 0);
    }
    for (const AdvertClip &clip : data.clips)
        stream("vod/" + clip.id + "/ld", clip.id, profile.encodedFor("ld"), profile.clipSeconds(clip.seconds),
               440 + 110 * item++, 0);
}

void Service::writeReadyFile() const
{
    JObject ready = newObject();
    ready->set("http", m_http.port());
    ready->set("https", m_https.port());
    ready->set("origin", origin());
    ready->set("pid", static_cast<int>(getpid()));
    const std::string tmp = options.readyFile + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << toJson(ready) << "\n";
        if (!out)
            throw std::runtime_error("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), options.readyFile.c_str()) != 0)
        throw std::runtime_error("cannot write " + options.readyFile);
}

} // namespace devservice
