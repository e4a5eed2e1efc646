#pragma once

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/net/httpdnsthread.h"
#include "Common/nettool/comnettool.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace servicetest {

// A user of its own, an empty main configuration, an unmeasured server clock on a network
// that counts as down, an empty CDN memory, and no HTTP-DNS object left over.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HttpDnsThread::freeinstance();
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
        m_user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(m_user->isValid());
        comnettool_testing::resetServerClock();
        comnettool_testing::setNetworkCheck(&offline);
        ComFile::writeMemoryContent("Statistics/lastcdnid", std::string());
    }

    void TearDown() override
    {
        // The HTTP-DNS thread reads the configurations: it goes first.
        HttpDnsThread::freeinstance();
        comnettool_testing::setNetworkCheck(nullptr);
        comnettool_testing::setLocalClock(nullptr);
        comnettool_testing::setDefaultCaFile(std::string());
        comnettool_testing::resetServerClock();
        ComFile::writeMemoryContent("Statistics/lastcdnid", std::string());
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
        m_user.reset();
    }

    static bool offline() { return false; }
    static bool online() { return true; }

    // Merges a main configuration whose "main" object holds these members.
    static void useMain(const QJsonObject &main)
    {
        QJsonObject data;
        data.insert(QStringLiteral("main"), main);
        QJsonObject root;
        root.insert(QStringLiteral("data"), data);
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(
            QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact))));
    }

    static QString userData() { return ComConfig::instance()->getUserDataDir(); }

    // Writes one key of config/setting.ini; the settings object is rebuilt to read it.
    static void putSetting(const QString &key, const QString &value)
    {
        ComConfig::freeinstance();
        {
            QSettings settings(userData() + QStringLiteral("config/setting.ini"), QSettings::IniFormat);
            settings.setValue(key, value);
        }
        ComConfig::freeinstance();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(testkit::writeFile(path, bytes)) << path.toStdString();
    }

    static QByteArray readFile(const QString &path) { return testkit::readFile(path); }

    // The files of a folder, for checking that nothing was left behind.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

} // namespace servicetest
