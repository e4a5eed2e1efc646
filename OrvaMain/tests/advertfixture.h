#pragma once

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/ad/adbase.h"
#include "OrvaMain/qmlmodel/ad/adticker.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

#include <QJsonArray>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace adverttest {

// The play-list model with its advert objects, a fixed user agent and a report clock that
// each hand tick moves on by one second.
class AdvertTest : public playlisttest::PlayListModelTest
{
protected:
    void SetUp() override
    {
        PlayListModelTest::SetUp();
        ComMediaData::setUserAgentSource([] { return QStringLiteral("UA/1"); });
        OrvaPlayListAdvertModel::setReportClock([this] { return clockMs; });
    }
    void TearDown() override
    {
        ComMediaData::setUserAgentSource(nullptr);
        PlayListModelTest::TearDown();
    }

    AdBase *ad(int kind) const { return model->advert(kind); }

    // One monitor tick of the object, one second later.
    void tick(AdBase *object)
    {
        clockMs += 1000;
        object->monitorTicker()->tick();
    }

    // The reports sent since the last call, in order: "m:" and the address of a monitor report
    // (sendAdMonitorData), "a:" and the address of a master report (sendAdMasterMonitorData).
    std::vector<std::string> takeReports()
    {
        std::vector<std::string> reports;
        for (const FakeTaskHub::Sent &s : hub.sent) {
            if (s.cmd == cmd::sendAdMonitorData)
                reports.push_back("m:" + playlisttest::parsed(param(s, "requestmonitoraddata"))
                                             .value("url")
                                             .toString()
                                             .toStdString());
            else if (s.cmd == cmd::sendAdMasterMonitorData)
                reports.push_back("a:" + param(s, "requestmonitoradmasterdata"));
        }
        hub.sent.clear();
        return reports;
    }

    // An "events" array of ("time", "url") pairs.
    static QJsonArray events(std::initializer_list<std::pair<const char *, const char *>> list)
    {
        QJsonArray array;
        for (const auto &e : list)
            array.append(QJsonObject{{"time", e.first}, {"url", e.second}});
        return array;
    }
    static std::string text(const QJsonObject &object) { return mediadatatest::compact(object).toStdString(); }
    static std::string text(const QJsonArray &array)
    {
        return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
    }

    qint64 clockMs = 1700000000000;
};

} // namespace adverttest
