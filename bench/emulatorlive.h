#pragma once

// The emulator as the play benchmarks use it, and the addresses the program plays for one of its
// live channels and for a past programme of it. Call freeLiveAddressState() before the end of main.

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaPlayer/lookbackaddress.h"
#include "TestKit/devserviceprocess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace benchkit {

// Starts it with adverts off; false, with the reason told, when it did not start.
inline bool startWithoutAdverts(testkit::DevServiceProcess &emulator)
{
    if (!emulator.start()) {
        std::fprintf(stderr, "the emulator did not start: %s\n", qPrintable(emulator.errors()));
        return false;
    }
    emulator.config({{"ad_enable", "false"}});
    return true;
}

// One of the addresses its dispatch gives for a live channel ("hls1": the live stream, "hls4": the
// one a past programme plays from), asked the way the program asks, after the main configuration
// the program reads at start-up; without the bitrate range of the dispatch's answer, as the
// program plays it: that lists every variant. Empty, with that told, when the dispatch gave none.
inline QString emulatorDispatchAddress(testkit::DevServiceProcess &emulator, const std::string &channel,
                                       const char *key)
{
    ComConfig::instance()->init();
    QByteArray mainConfig;
    emulator.request("GET", QStringLiteral("/orvapcvip/global/mac/config.json"), QByteArray(), &mainConfig);
    ComServerConfig::instance()->initServerConfig(QString::fromUtf8(mainConfig));
    const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, channel, "", "");
    const QString address = QJsonDocument::fromJson(QByteArray::fromStdString(reply.first))
                                .object()
                                .value("hls_url")
                                .toObject()
                                .value(QLatin1String(key))
                                .toString();
    const QString url = QString::fromStdString(ComMediaData::delUrlParam(address.toStdString(), "b="));
    if (url.isEmpty())
        std::fprintf(stderr, "no %s address from the dispatch\n", key);
    return url;
}

inline QString emulatorLiveAddress(testkit::DevServiceProcess &emulator, const std::string &channel)
{
    return emulatorDispatchAddress(emulator, channel, "hls1");
}

// A past programme of the channel, from `begin` to `end` (seconds since the epoch), as the
// program's player manager addresses it.
inline QString emulatorLookBackAddress(testkit::DevServiceProcess &emulator, const std::string &channel, qint64 begin,
                                       qint64 end)
{
    const QString base = emulatorDispatchAddress(emulator, channel, "hls4");
    if (base.isEmpty())
        return base;
    return QString::fromStdString(lookBackAddress(base.toStdString(), begin, end));
}

inline void freeLiveAddressState()
{
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
}

} // namespace benchkit
