#pragma once

#include "Common/web/comcookiewebengine.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/ucwebprofiles.h"
#include "OrvaMain/tests/shellfixture.h"
#include "OrvaMain/tests/signalrecorder.h"
#include "TestKit/logcapture.h"

#include <Poco/JSON/Parser.h>
#include <memory>

namespace uctest {

// Secrets the tables use; the captured log must never hold them.
const char *const kPassword = "pw-Zq81-secret";
const char *const kCookie = "ck-7Hn2-logincookie";

// A result object from JSON text, as the business layer stores it.
inline CommandResult result(const std::string &json)
{
    Poco::JSON::Parser parser;
    return parser.parse(json).extract<Poco::JSON::Object::Ptr>();
}

// Web profiles without a web engine: null stores, and a record of each deletion asked for with
// the number of commands sent before it.
class RecordingProfiles : public UcWebProfiles
{
public:
    struct Log
    {
        QStringList deletions;
        QStringList storeRequests;
        std::vector<size_t> sentBefore;
    };
    RecordingProfiles(Log &log, const FakeTaskHub &hub) : m_log(log), m_hub(hub) {}

    QQuickWebEngineProfile *privateProfile() override { return nullptr; }
    QWebEngineCookieStore *cookieStore(Profile profile) override
    {
        m_log.storeRequests << name(profile);
        return nullptr;
    }
    void deleteCookies(Profile profile) override
    {
        m_log.deletions << name(profile);
        m_log.sentBefore.push_back(m_hub.sent.size());
    }

private:
    static QString name(Profile profile) { return profile == Private ? "private" : "default"; }
    Log &m_log;
    const FakeTaskHub &m_hub;
};

// The model as the program builds it: made by the factory with the real shared state and
// media data, results delivered through the factory's notice road, every signal of the three
// objects in one ordered record, and the Qt log captured.
class UserCenterTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        factory = std::make_unique<OrvaMainViewModelDao>(&hub, nullptr);
        ASSERT_TRUE(factory->Init());
        model = factory->createUserCenterModel();
        model->setWebProfiles(std::make_unique<RecordingProfiles>(profiles, hub));
        model->setNetworkProbe([this] { return online; });
        state = factory->createComBufferDataModel();
        media = factory->createComMediaDataModel();
        recorder.watch(model);
        recorder.watch(media, "media.");
        recorder.watch(state, "state.");
    }

    void TearDown() override
    {
        factory.reset();
        for (const QString &line : log.lines()) {
            EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
            EXPECT_FALSE(line.contains(kCookie)) << line.toStdString();
        }
        shelltest::ShellTest::TearDown();
    }

    // Stores the result and lets every model see it, as the application's notify does.
    void deliver(unsigned long id, const CommandResult &value)
    {
        hub.store(id, value);
        factory->acceptMessage(id);
    }

    LogCapture log;
    FakeTaskHub hub;
    RecordingProfiles::Log profiles;
    bool online = true;
    std::unique_ptr<OrvaMainViewModelDao> factory;
    OrvaUserCenterModel *model = nullptr;
    ComModelBufferData *state = nullptr;
    ComMediaData *media = nullptr;
    SignalRecorder recorder;
};

} // namespace uctest
