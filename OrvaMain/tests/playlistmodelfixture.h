#pragma once

#include "OrvaMain/qmlmodel/ad/adticker.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "OrvaMain/tests/mediadatafixture.h"
#include "OrvaMain/tests/signalrecorder.h"
#include "TestKit/logcapture.h"

#include <Poco/JSON/Parser.h>
#include <memory>

namespace playlisttest {

// A result object parsed from JSON text, as the business layer stores it.
inline CommandResult resultOf(const std::string &json)
{
    Poco::JSON::Parser parser;
    return parser.parse(json).extract<Poco::JSON::Object::Ptr>();
}

inline QJsonObject parsed(const std::string &text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The play-list model over the real media data model, the real user state and the real
// session store, with a recording task hub, a settable time of day and network state; the
// signals of the model and of the media data model are recorded in one order.
class PlayListModelTest : public mediadatatest::MediaDataTest
{
protected:
    void SetUp() override
    {
        mediadatatest::MediaDataTest::SetUp();
        OrvaPlayListAdvertModel::resetProcessState();
        OrvaPlayListAdvertModel::setTimeOfDaySource([this] { return timeOfDay; });
        OrvaPlayListAdvertModel::setNetworkSource([this] { return online; });
        // The advert objects' timers tick only when a test ticks them.
        AdTicker::setManual(true);
        model = std::make_unique<OrvaPlayListAdvertModel>(&hub, nullptr);
        model->setComMediaData(&media);
        model->setComModelBufferData(&buffer);
        model->initAdObject();
        model->initialize();
        hub.sent.clear();
        recorder.watch(model.get());
        recorder.watch(&media, "media.");
    }

    void TearDown() override
    {
        model.reset();
        AdTicker::setManual(false);
        OrvaPlayListAdvertModel::resetProcessState();
        mediadatatest::MediaDataTest::TearDown();
    }

    // Hands a stored result to the model as the shell does, and removes it afterwards.
    void deliver(unsigned long cmd, const CommandResult &result)
    {
        hub.store(cmd, result);
        model->acceptMsg(static_cast<int>(cmd));
        hub.delTaskData(cmd);
    }
    void deliver(unsigned long cmd, const std::string &json) { deliver(cmd, resultOf(json)); }

    std::vector<unsigned long> sentIds() const
    {
        std::vector<unsigned long> ids;
        for (const auto &s : hub.sent)
            ids.push_back(s.cmd);
        return ids;
    }
    static std::string param(const FakeTaskHub::Sent &sent, const std::string &key)
    {
        return sent.params.contains(key) ? sent.params[key].toString() : std::string("<absent>");
    }

    int timeOfDay = 10 * 3600 * 1000;
    bool online = true;
    FakeTaskHub hub;
    ComModelBufferData buffer{nullptr};
    std::unique_ptr<OrvaPlayListAdvertModel> model;
    SignalRecorder recorder;
};

} // namespace playlisttest
