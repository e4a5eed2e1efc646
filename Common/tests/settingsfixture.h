/*
 * Gives each settings test a temporary home and puts the process's environment and application
 * path back afterwards. SetUp saves the old values before it replaces them, and TearDown restores
 * them once the settings object is gone. In between, tests write or damage files under userData()
 * and call restart() to see how a new start reads them.
 */
#pragma once

#include "Common/base/common_global.h"
#include "Common/config/comconfig.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace orvatest {

// A fresh user for one test: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder,
// no application folder, and no settings object left over from another test.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComConfig::freeinstance();
        m_user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(m_user->isValid());
        // qgetenv returns an empty value both for an unset variable and for one set to nothing, so
        // this flag tells TearDown which of the two to restore.
        m_configHomeSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (home() + "/.config").toLocal8Bit());
        m_appPath = g_appPath;
        g_appPath = home() + "/app";
    }

    void TearDown() override
    {
        // The settings object goes first, while its folder and environment are still there; the
        // temporary folder goes last.
        ComConfig::freeinstance();
        g_appPath = m_appPath;
        if (m_configHomeSet)
            qputenv("XDG_CONFIG_HOME", m_configHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        m_user.reset();
    }

    QString home() const { return m_user->home(); }
    QString userData() const { return m_user->dataHome() + "/Orva/userdata/"; }
    QString settingFile() const { return userData() + "config/setting.ini"; }

    // A failed ASSERT returns from this helper only; the calling test runs on.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(testkit::writeFile(path, bytes)) << path.toStdString();
    }

    static QByteArray readFile(const QString &path) { return testkit::readFile(path); }

    static int fileMode(const QString &path)
    {
        // Gives -1 if the file cannot be read by stat. The mask drops the file type, so mode
        // 0100600 compares as 0600.
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return -1;
        return static_cast<int>(st.st_mode & 0777);
    }

    // A new settings object, as the next start of the application builds it.
    static ComConfig *restart()
    {
        ComConfig::freeinstance();
        ComConfig *config = ComConfig::instance();
        config->init();
        return config;
    }

private:
    std::unique_ptr<testkit::TempUserData> m_user;
    bool m_configHomeSet = false;
    QByteArray m_configHome;
    QString m_appPath;
};

} // namespace orvatest
