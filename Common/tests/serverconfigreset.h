#pragma once

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "TestKit/tempuserdata.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>

namespace configtest {

// A main-configuration document with the given "main" members and protocol lists.
inline QString document(const QJsonObject &main, const QJsonObject &lists = {})
{
    QJsonObject data = lists;
    data.insert(QStringLiteral("main"), main);
    QJsonObject root;
    root.insert(QStringLiteral("data"), data);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Starts from an empty main configuration and the built-in hosts; the tables only ever
// merge, so a fresh object is the only way back to the defaults.
inline ComServerConfig *freshServerConfig()
{
    ComServerConfig::freeinstance();
    UrlHosts::resetToDefaults();
    return ComServerConfig::instance();
}

// Every parse of the main configuration reaches the settings (log switch), so a test
// that parses one keeps the settings in a user-data folder of its own.
class ServerConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(userData.isValid());
        ComConfig::freeinstance();
        freshServerConfig();
    }
    void TearDown() override
    {
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
    }

    testkit::TempUserData userData;
};

} // namespace configtest
