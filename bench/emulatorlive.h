#pragma once

// The address the program plays for a live channel of the emulator, asked of its dispatch the
// way the program asks, after the main configuration the program reads at start-up. Without
// the bitrate range of the dispatch's answer, as the program plays it: that lists every variant.
// Empty when the dispatch gave none. Call freeLiveAddressState() before the end of main.

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "TestKit/devserviceprocess.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace benchkit {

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
    return QString::fromStdString(ComMediaData::delUrlParam(hls1.toStdString(), "b="));
}

inline void freeLiveAddressState()
{
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
}

} // namespace benchkit
