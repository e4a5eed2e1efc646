#include "OrvaMain/orvamain.h"

#include "Common/base/comcode.h"
#include "Common/base/common_global.h"
#include "Common/base/gldriverkeeper.h"
#include "Common/base/orvaerror.h"
#include "Common/base/privatefiles.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/log/comlog.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "NetLink/cmddata.h"
#include "OrvaBusinessData/common/mediavideotype.h"
#include "OrvaHlsProxy/runhlsproxy.h"
#include "OrvaMain/busywindow.h"
#include "OrvaMain/orvaapplication.h"
#include "OrvaMain/orvastartup.h"
#include "OrvaMain/platform/commandline.h"
#include "OrvaMain/platform/crashsignals.h"
#include "OrvaMain/platform/fontsubstitutes.h"
#include "OrvaMain/platform/qttranslation.h"
#include "OrvaMain/platform/quitsignals.h"
#include "OrvaMain/platform/showrequest.h"
#include "OrvaMain/platform/showrequestserver.h"
#include "OrvaMain/platform/websandbox.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/windowtrace.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSslSocket>
#include <QTranslator>
#include <QtWebEngine/qtwebengineglobal.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

#define ORVA_TRACE qDebug() << "[OrvaMain]" << "orvaMain" << " line: " << __LINE__

bool isProxyChild(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-childType=hlsProxy") == 0)
            return true;
    }
    return false;
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void chooseApplicationFont()
{
    installFontSubstitutes();
    QFontDatabase fonts;
    const QString family = Orva::chooseApplicationFontFamily(fonts.families());
    if (!family.isEmpty())
        QApplication::setFont(fonts.font(family, QString(), 12));
}

void logStartLines()
{
    const std::string mac = ComNetTool::GetMacAddress();
    ORVA_TRACE << QStringLiteral("app_ver:%1,os:%2,mac:%3,UTDID:%4,system build version:%5")
                      .arg(QString::fromLatin1(kOrvaVersion), QString::fromStdString(ComTool::getSystemInfo()),
                           QString::fromStdString(mac), QString::fromStdString(ComCode::getMd5(mac)),
                           ComVersionInfo::instance()->getOSDisplayString(OS_INFO_FULL));
    ORVA_TRACE << QStringLiteral("QSslSocket::supportsSsl(): %1 sslLibraryBuildVersionString:%2 sslLibraryVersionString:%3")
                      .arg(QSslSocket::supportsSsl() ? QStringLiteral("true") : QStringLiteral("false"),
                           QSslSocket::sslLibraryBuildVersionString(), QSslSocket::sslLibraryVersionString());
}

// The lock file cannot be made, so nothing this run would write can be either: the user is told
// why the program does not start (a quit signal closes the box).
void tellLockUnavailable(const QString &reason, QuitSignals &quitSignals)
{
    const QString folder = ComConfig::instance()->getUserDataDir();
    ORVA_TRACE << "the lock file Orva.lock cannot be made in" << folder << ":" << reason << "; this start ends";
    std::fprintf(stderr, "Orva: the lock file Orva.lock cannot be made in %s: %s\n", folder.toLocal8Bit().constData(),
                 reason.toLocal8Bit().constData());
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("Orva"),
        QStringLiteral(
            "Orva 无法启动：无法在用户数据文件夹 %1 中写入文件（%2）。磁盘可能已满，请腾出磁盘空间后再启动。")
            .arg(folder, reason));
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &box, [&box](int) { box.reject(); });
    box.exec();
}

} // namespace

int orvaMain(int argc, char **argv)
{
    // Before anything is written, by the program or the proxy child it starts.
    privatefiles::keepNewFilesPrivate();
    if (isProxyChild(argc, argv)) {
        runHlsProxy(argc, argv);
        return 0;
    }
    const std::string answer = Orva::commandLineAnswer(argc, argv);
    if (!answer.empty()) {
        std::fputs(answer.c_str(), stdout);
        return 0;
    }
    playtrace::mark("start", "main");
    // Before anything else: a web engine that cannot start leaves a black window and a crash.
    const QString sandboxRefusal = webSandboxRefusal(geteuid(), argumentList(argc, argv),
                                                     qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                                                     qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
    if (!sandboxRefusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", sandboxRefusal.toLocal8Bit().constData());
        return 1;
    }
    ignoreBrokenPipes();
    keepGlDriverLoaded();

    g_appPath = Orva::executableFolder();
    QDir::setCurrent(g_appPath);
    ComConfig::instance()->init();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    qDebug() << "Qt WebEngine init.";
    std::vector<std::string> arguments;
    int appArgc = argc;
    std::unique_ptr<char *[]> appArgv(addFlashParams(arguments, appArgc, argv));
    // The web engine must be set up before the application object exists.
    QtWebEngine::initialize();
    playtrace::mark("start", "web engine set up");
    auto *app = new OrvaApplication(QString::fromUtf8(kOrvaAppId), appArgc, appArgv.get());
    playtrace::mark("start", "application object made");
    // From here a quit request of the system waits in a pipe until the event loop reads it.
    auto quitSignals = std::make_unique<QuitSignals>();
    const bool alreadyRunning = app->isRunning();
    chooseApplicationFont();
    WindowTrace::installIfTracing();
    Orva::initLog();
    QCoreApplication::setOrganizationName(QStringLiteral("瑞沃网络电视台"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(ORVA_ORG_DOMAIN));
    logStartLines();
    const QString lockUnavailable = app->lockUnavailable();
    if (!lockUnavailable.isEmpty()) {
        tellLockUnavailable(lockUnavailable, *quitSignals);
        ComConfig::instance()->dropUnwrittenShortcutFile();
        if (ComLog *log = ComLog::instance())
            log->endWithoutWriting();
        quitSignals.reset();
        delete app;
        return 1;
    }
    UrlManager::instance()->getWebConfig();
    g_elapsedTimer.start();

    const QString showChannel = ShowRequest::channelName(ComConfig::instance()->getUserDataDir());
    if (!Orva::initApp(alreadyRunning)) {
        // A second instance leaves the first one's lock, log folder and files alone; it only asks
        // the first to show its window, which may have been closed to the background.
        if (ShowRequest::send(showChannel))
            ORVA_TRACE << "another instance is running and shows its window; this one ends";
        else
            ORVA_TRACE << "another instance is running but did not answer within" << ShowRequest::kWaitMs
                       << "ms; this one ends";
        quitSignals.reset();
        delete app;
        return 0;
    }

    // The window's first reads of the server time must not wait for the time service.
    ComNetTool::MeasureServerClockOffThread();

    qRegisterMetaType<OrvaError>("OrvaError");
    qRegisterMetaType<CMD_DATA>("CMD_DATA");
    qRegisterMetaType<MediaVideoType>("MediaVideoType");

    QTranslator qtTranslator;
    installQtTranslation(qtTranslator);
    QTranslator appTranslator;
    appTranslator.load(QStringLiteral("凯途影音_zh_CN"));
    QCoreApplication::installTranslator(&appTranslator);

    Orva::init();
    playtrace::mark("start", "initialised");
    // A repair of the user's store may run in what follows, before the window is up.
    busywindow::install();
    if (!app->create()) {
        // Nothing below can run without the task hub and the shared objects.
        app->freeAll();
        quitSignals.reset();
        delete app;
        ComServerConfig::freeinstance();
        return 1;
    }

    playtrace::mark("start", "application created");
    OrvaComModel *common = app->modelFactory()->createCommonModel();
    QObject::connect(quitSignals.get(), &QuitSignals::quitRequested, common, [common](int signal) {
        qDebug() << "[OrvaMain]" << "quitRequested" << " line: " << __LINE__ << "signal" << signal;
        common->reqQuitOrva();
    });

    // Without a dock, a later start is the only way back to a window closed to the background.
    auto showRequests = std::make_unique<ShowRequestServer>();
    QObject::connect(showRequests.get(), &ShowRequestServer::showRequested, common, [common] {
        qDebug() << "[OrvaMain]" << "showRequested" << " line: " << __LINE__ << "a second start asks for the window";
        common->reqShowNormalOrva();
    });
    if (!showRequests->listen(showChannel))
        ORVA_TRACE << "no show channel at" << showChannel << "; a second start cannot bring the window back";

    app->show(Orva::hasAutostartArgument(QCoreApplication::arguments()));
    ORVA_TRACE << "Orva.exe show.";
    playtrace::mark("start", "shown");
    const int code = QApplication::exec();

    showRequests.reset();
    g_exit = true;
    ORVA_TRACE << "Quit Orva.exe start";
    app->freeAll();
    qDebug() << "[UserAction]" << "Orva quit";
    quitSignals.reset();
    delete app;
    if (ComLog *log = ComLog::instance())
        log->deleteUnnecessaryLog();
    ComServerConfig::freeinstance();
    ORVA_TRACE << "Free SERVERCONFIG_FREE success";
    return code;
}
