#pragma once

// The emulator as the play benchmarks use it, and the address the program plays for one of its
// live channels. Call freeLiveAddressState() before the end of main.

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "OrvaMain/qmlmodel/commediadata.h"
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

// Asked of its dispatch the way the program asks, after the main configuration the program reads
// at start-up; without the bitrate range of the dispatch's answer, as the program plays it: that
// lists every variant. Empty, with that told, when the dispatch gave none.
inline QString emulatorLiveAddress(testkit::DevServiceProcess &emulator, const std::string &channel)
{
    ComConfig::instance()->init();
    QByteArray mainConfig;
    emulator.request("GET", QStringLiteral("/orvapcvip/global/mac/config.json"), QByteArray(), &mainConfig);
    ComServerConfig::instance()->initServerConfig(QString::fromUtf8(mainConfig));
    const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, channel, "", "");
    const QString hls1 = QJsonDocument::fromJson(QByteArray::fromStdString(reply.first))
                             .object()
                             .value("hls_url")
                             .toObject()
                             .value("hls1")
                             .toString();
    const QString url = QString::fromStdString(ComMediaData::delUrlParam(hls1.toStdString(), "b="));
    if (url.isEmpty())
        std::fprintf(stderr, "no live address from the dispatch\n");
    return url;
}

inline void freeLiveAddressState()
{
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
}

} // namespace benchkit
