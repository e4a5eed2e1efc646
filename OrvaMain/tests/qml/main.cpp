// The Qt Quick Test runner of the application's QML: one process per tst_*.qml file.
#include "Common/base/common_global.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/config/urlmanager.h"
#include "Common/net/comnetserver.h"
#include "Common/web/orvawebengineobject.h"
#include "MediaKit/qmlregistration.h"
#include "OrvaMain/platform/fontsubstitutes.h"
#include "OrvaMain/platform/iconfonts.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvathirdloadobject.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "OrvaMain/tests/quickrunner/runnersetup.h"
#include "OrvaMain/windowabove.h"
#include "TestKit/closedport.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>
#include <QtQuickTest>
#include <memory>

// The offscreen platform, fontconfig, the QML engine and Qt Quick's picture cache keep what they
// made until the process ends; the sanitizer build's leak check would otherwise fail every run at
// exit. The tests' own code is QML, and the set-up below frees what it makes with the engine.
// On the X display of the screenshots the platform's D-Bus connection keeps its buffers too.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:libqoffscreen.so\n"
           "leak:libfontconfig.so\n"
           "leak:QQmlEnginePrivate\n"
           "leak:QV4::\n"
           "leak:QImageData::create\n"
           "leak:QPlatformIntegration::createPlatformPixmap\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:libQt5Quick.so\n"
           "leak:libQt5WebEngineCore.so\n"
           "leak:libdbus-1.so\n";
}

namespace {

// Context objects the pages call, as recording stand-ins; later pages add theirs here.
const QList<quickrunner::StandIn> kStandIns = {
    {"media_server", "MediaServerStandin.qml"},
    {"data_server", "SharedStateStandin.qml"},
    {"pc_server", "PlayerControlStandin.qml"},
    {"pa_server", "AdvertStandin.qml"},
    // With the download calls, so that the user center's download tab loads in the scene tests.
    {"uc_server", "DownloadUserCenterStandin.qml"},
    {"po_server", "PlayerInfoStandin.qml"},
    {"vl_server", "VideoLibraryStandin.qml"},
};

// A loopback address where nothing listens: the network watch and every service host fail
// at once there, and no test reaches out of the machine.
QString closedTarget()
{
    return QStringLiteral("127.0.0.1:%1").arg(testkit::closedPort());
}

} // namespace

class Setup : public QObject
{
    Q_OBJECT

public:
    // Made before the application object: the home page and the user center hold web views.
    Setup() { quickrunner::prepareWebEngine(); }

public slots:
    void applicationAvailable()
    {
        installFontSubstitutes();
        registerIconFonts();
        // The real common model, over a fake task hub, in a user folder of its own.
        qputenv("XDG_CONFIG_HOME", (m_user.home() + "/.config").toLocal8Bit());
        g_appPath = m_user.home() + "/app";
        const QString target = closedTarget();
        QByteArray settings = "[NetworkWatch]\nprobe_hosts=" + target.toUtf8() + "\nservice_host=" + target.toUtf8()
                              + "\n[Hosts]\n";
        for (const QString &name : UrlHosts::names()) {
            UrlHosts::setValue(name, target);
            settings += name.toUtf8() + "=" + target.toUtf8() + "\n";
        }
        if (!testkit::writeFile(m_user.dataHome() + "/Orva/userdata/config/setting.ini", settings))
            qFatal("cannot write the test settings");
        ComConfig::instance()->init();
        qmlRegisterType<UrlManager>("UrlManager", 1, 0, "UrlManager");
        mediakit::registerQmlTypes();
        qmlRegisterType<OrvaComModel>("OrvaComModel", 1, 0, "OrvaComModel");
        qmlRegisterType<OrvaWebEngineObject>("Orva.qmlplugin", 1, 0, "OrvaWebObject");
        qmlRegisterType<OrvaThirdLoadObject>("Orva.userregister", 1, 0, "OrvaLoadObject");
        WindowAbove::registerQmlType();
        // Pages that keep state in the media data model are tested against the real one.
        qmlRegisterType<ComMediaData>("ComMediaData", 1, 0, "ComMediaData");
        m_commonModel = std::make_unique<OrvaComModel>(&m_hub, nullptr);
        if (!m_commonModel->Init())
            qFatal("the common model did not start");
        // A refused connection counts as a network: wait for the first probe so that the
        // scene starts from a known state.
        QDeadlineTimer deadline(10000);
        while (!isHaveNetWork() && !deadline.hasExpired())
            QThread::msleep(20);
    }

    void cleanupTestCase()
    {
        m_commonModel.reset();
        ComConfig::freeinstance();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("cm_server"), m_commonModel.get());
        if (!m_pictures.isRunning()) {
            m_pictures.serveFiles("/pictures/", QDir(QStringLiteral(ORVA_QML_STANDINS_DIR "/../fixtures")).absolutePath());
            // Two web pages, the second over a slow network.
            const QByteArray page = "<html><body>page</body></html>";
            m_pictures.on("GET", "/pages/quick.html", testkit::FixtureReply::text(200, page, "text/html"));
            m_pictures.on("GET", "/pages/slow.html",
                          testkit::FixtureReply::text(200, page, "text/html").withDelay(2500));
            if (!m_pictures.start())
                qFatal("the picture server did not start");
        }
        engine->rootContext()->setContextProperty(QStringLiteral("fixturePictures"), m_pictures.url("/pictures/"));
        engine->rootContext()->setContextProperty(QStringLiteral("fixturePages"), m_pictures.url("/pages/"));
        quickrunner::publishStandIns(engine, QStringLiteral(ORVA_QML_STANDINS_DIR), kStandIns);
        quickrunner::publishShotFolder(engine);
    }

private:
    testkit::TempUserData m_user;
    // Serves the fixture pictures that pages show from web addresses, and two web pages.
    testkit::FixtureServer m_pictures;
    FakeTaskHub m_hub;
    std::unique_ptr<OrvaComModel> m_commonModel;
};

QUICK_TEST_MAIN_WITH_SETUP(orva_qml, Setup)

#include "main.moc"
