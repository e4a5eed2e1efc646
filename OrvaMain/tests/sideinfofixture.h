#pragma once

#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "OrvaMain/tests/mediadatafixture.h"
#include "OrvaMain/tests/sentparams.h"
#include "OrvaMain/tests/signalrecorder.h"

#include <memory>

namespace sideinfotest {

// The side-information model over a fake task hub, the media data model and a user state,
// with the network and the browser under the test's control; its signals are recorded.
class SideInfoTest : public mediadatatest::MediaDataTest
{
protected:
    void SetUp() override
    {
        mediadatatest::MediaDataTest::SetUp();
        model = std::make_unique<OrvaPlayerOtherInfoModel>(&hub, nullptr);
        model->setComMediaData(&media);
        model->setComModelBufferData(&user);
        model->setNetworkCheck([this] { return networkUp; });
        model->setBrowserOpener([this](const std::string &url) { opened << QString::fromStdString(url); });
        recorder.watch(model.get());
    }
    void TearDown() override
    {
        model.reset();
        mediadatatest::MediaDataTest::TearDown();
    }

    // Hands one stored result to the model as the factory does.
    void reply(unsigned long cmd, CommandResult result)
    {
        hub.store(cmd, std::move(result));
        model->acceptMsg(static_cast<int>(cmd));
        hub.delTaskData(cmd);
    }
    static CommandResult result(int success, std::initializer_list<std::pair<const char *, Poco::Dynamic::Var>> values)
    {
        CommandResult r(new Poco::JSON::Object());
        if (success >= 0)
            r->set("SUCCESS", success == 1);
        for (const auto &v : values)
            r->set(v.first, v.second);
        return r;
    }
    std::map<std::string, std::string> onlySent(unsigned long cmd) const
    {
        const auto sent = hub.sentOf(cmd);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? std::map<std::string, std::string>() : describe(sent.front().params);
    }

    FakeTaskHub hub;
    ComModelBufferData user;
    bool networkUp = true;
    QStringList opened;
    std::unique_ptr<OrvaPlayerOtherInfoModel> model;
    SignalRecorder recorder;
};

} // namespace sideinfotest
