#pragma once

#include "Common/config/comconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/net/comnetserver.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/tests/serverconfigreset.h"
#include "Common/tests/settingsfixture.h"
#include "OrvaMain/qmlmodel/orvatasknotifyhandler.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "TestKit/closedport.h"
#include "TestKit/signalwait.h"

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

namespace shelltest {

// Passes events through the bridge as the application's notify does.
class NoticeRouter : public QObject
{
public:
    explicit NoticeRouter(OrvaMainViewModelDao *factory) : m_factory(factory)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        return OrvaTaskNotifyHandler::routeEvent(receiver, event, m_factory);
    }

private:
    OrvaMainViewModelDao *m_factory;
};

// Records the addresses handed to the desktop's browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    BrowserRecorder()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~BrowserRecorder() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

// A user of their own (settings, autostart entry and user data in a temporary home), hosts
// and the network watch on a closed loopback port, a fresh main configuration and no
// update found.
class ShellTest : public orvatest::SettingsTest
{
protected:
    void SetUp() override
    {
        orvatest::SettingsTest::SetUp();
        // Freeing a task hub marks the process as exiting, which stops the network watch.
        g_exit = false;
        ComNetServer::freeinstance();
        // Every request of the shell fails at once there.
        port = testkit::closedPort();
        const QString target = QStringLiteral("127.0.0.1:%1").arg(port);
        writeFile(settingFile(), QStringLiteral("[NetworkWatch]\nprobe_hosts=%1\nservice_host=%1\n").arg(target).toUtf8());
        ComConfig::instance()->init();
        configtest::freshServerConfig();
        for (const QString &name : UrlHosts::names())
            UrlHosts::setValue(name, target);
        ComNetTool::m_mistiming = 0;
        ComVersionInfo *version = ComVersionInfo::instance();
        version->isUpdate = false;
        version->updateType = -1;
        version->updateUrl.clear();
        // A refused connection counts as a network; wait for the first probe so the state
        // the models start from is known.
        ASSERT_TRUE(testkit::waitUntil([] { return isHaveNetWork(); }));
    }

    void TearDown() override
    {
        ComNetServer::freeinstance();
        ComServerConfig::freeinstance();
        UrlHosts::resetToDefaults();
        ComNetTool::m_mistiming = 0;
        g_exit = false;
        orvatest::SettingsTest::TearDown();
    }

    quint16 port = 0;
};

} // namespace shelltest
