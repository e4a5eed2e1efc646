#pragma once

#include "Common/base/common_global.h"
#include "Common/config/comconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "TestKit/devserviceprocess.h"
#include "TestKit/tempuserdata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace devtest {

inline QByteArray httpGet(const QString &url)
{
    return QByteArray::fromStdString(ComNetTool::GetHttpInfo(url.toStdString(), "GET", 10, ""));
}

inline QByteArray httpPostJson(const QString &url, const QByteArray &json)
{
    return QByteArray::fromStdString(ComNetTool::GetHttpInfo(url.toStdString(), "POST", 10, json.toStdString()));
}

// One emulator per test suite, started and seeded before the client reads its settings, as a
// start of the program after seeding would be.
class EndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        user = new testkit::TempUserData;
        ASSERT_TRUE(user->isValid());
        g_appPath = user->home() + "/app";
        userData = user->dataHome() + "/Orva/userdata/";
        emulator = new testkit::DevServiceProcess(QStringLiteral(DEVSERVICE_PROGRAM),
                                                  QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
        emulator->setSeedFolder(userData);
        ASSERT_TRUE(emulator->start()) << emulator->errors().toStdString();
        // Only now does the client read its settings, as a start after seeding would.
        ComConfig::instance()->init();
        ComVersionInfo::instance()->setOrvaFileVersion(QStringLiteral("2.1.0.1"));
    }
    static void TearDownTestSuite()
    {
        emulator->stop();
        delete emulator;
        ComConfig::freeinstance();
        delete user;
    }
    static QString hostValue() { return QStringLiteral("127.0.0.1:%1").arg(emulator->httpPort()); }
    static QJsonArray requestsTo(const QString &path)
    {
        return QJsonDocument::fromJson(httpGet(emulator->origin() + "/_dev/requests?since=0&path=" + path))
            .object().value("items").toArray();
    }
    static void setConfig(const QByteArray &json)
    {
        ASSERT_FALSE(httpPostJson(emulator->origin() + "/_dev/config", json).isEmpty());
    }

    static inline testkit::TempUserData *user = nullptr;
    static inline testkit::DevServiceProcess *emulator = nullptr;
    static inline QString userData;
};

} // namespace devtest
