// The Qt Quick Test runner of the web views: the application's resources, the web engine, the
// loopback fixture pages and recording stand-ins of the context objects.
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/web/orvawebengineobject.h"
#include "Common/web/webbridgeguard.h"
#include "OrvaMain/platform/iconfonts.h"
#include "OrvaMain/qmlmodel/orvathirdloadobject.h"
#include "OrvaMain/tests/quickrunner/runnersetup.h"
#include "OrvaMain/tests/web/demoservice.h"
#include "OrvaMain/tests/web/realusercenter.h"
#include "OrvaMain/tests/web/webfixture.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QtQuickTest>
#include <memory>

// As in the QML runner: on the X display the platform's D-Bus connection keeps its buffers too.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:libqoffscreen.so\n"
           "leak:libfontconfig.so\n"
           "leak:libQt5WebEngineCore.so\n"
           "leak:QQmlEnginePrivate\n"
           "leak:QV4::\n"
           "leak:libQt5Quick.so\n"
           "leak:libdbus-1.so\n";
}

namespace {

const QList<quickrunner::StandIn> kStandIns = {
    {"media_server", "MediaServerStandin.qml"},
    {"data_server", "SharedStateStandin.qml"},
    {"pc_server", "PlayerControlStandin.qml"},
    {"pa_server", "AdvertStandin.qml"},
    {"uc_server", "UserCenterStandin.qml"},
    {"cm_server", "CommonModelStandin.qml"},
};

} // namespace

class Setup : public QObject
{
    Q_OBJECT

public:
    // Made before the application object: the web engine wants its settings first.
    Setup() { quickrunner::prepareWebEngine(); }

public slots:
    void applicationAvailable()
    {
        qputenv("XDG_CONFIG_HOME", (m_user.home() + "/.config").toLocal8Bit());
        ComConfig::instance()->init();
        registerIconFonts();
        m_fixture = std::make_unique<WebFixture>();
        // The fixture's own origin is the only one whose pages reach the bridge.
        WebBridgeGuard::setAllowedOrigins({m_fixture->origin()});
        m_realUserCenter = std::make_unique<RealUserCenter>(m_fixture->origin());
        qmlRegisterType<OrvaWebEngineObject>("Orva.qmlplugin", 1, 0, "OrvaWebObject");
        qmlRegisterType<OrvaThirdLoadObject>("Orva.userregister", 1, 0, "OrvaLoadObject");
        qmlRegisterType<UrlManager>("UrlManager", 1, 0, "UrlManager");
    }

    void cleanupTestCase()
    {
        m_realUserCenter.reset();
        m_fixture.reset();
        ComConfig::freeinstance();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("webFixture"), m_fixture.get());
        engine->rootContext()->setContextProperty(QStringLiteral("demoService"), &m_demoService);
        m_realUserCenter->setEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("realUserCenter"), m_realUserCenter.get());
        auto *privateProfile = new QQuickWebEngineProfile(engine);
        const auto standIns = quickrunner::publishStandIns(engine, QStringLiteral(ORVA_QML_STANDINS_DIR), kStandIns);
        QObject *userCenter = standIns.value(QStringLiteral("uc_server"));
        userCenter->setProperty("guardSource", WebBridgeGuard::guardScriptSource());
        userCenter->setProperty("privateProfile", QVariant::fromValue<QObject *>(privateProfile));
        quickrunner::publishShotFolder(engine);
    }

private:
    testkit::TempUserData m_user;
    std::unique_ptr<WebFixture> m_fixture;
    std::unique_ptr<RealUserCenter> m_realUserCenter;
    DemoService m_demoService;
};

QUICK_TEST_MAIN_WITH_SETUP(orva_web, Setup)

#include "main.moc"
