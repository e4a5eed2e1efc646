/*
 * Holds the start-up steps that orvaMain calls one by one around the making of the application
 * object. executableFolder() and addFlashParams() run before that object exists, the latter once
 * the settings are loaded, since it reads them. The font choice, initLog(), initApp() and init()
 * come after it, in that order. initApp() decides whether this process goes on as the running
 * instance, and init() is reached only if it does.
 */
#include "OrvaMain/orvastartup.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/settingkeys.h"
#include "Common/log/checkopenglversion.h"
#include "Common/log/comlog.h"
#include "Common/net/comversioninfo.h"
#include "OrvaMain/platform/crashsignals.h"
#include "WidgetKit/cmonitorevent.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace {

// In order of preference, separated by semicolons; it holds non-ASCII names, so it is read as
// UTF-8.
const char *const kFontList = "pingfang SC;Microsoft YaHei;微软雅黑;helvetica;arial;verdana;tahoma;sans-serif";

// A rule of 36 dashes, then each line ended by a space and a line break. An empty list gives the
// rule alone.
QString banner(const QStringList &lines)
{
    QString text = QString(36, QLatin1Char('-')) + QLatin1Char('\n');
    for (const QString &line : lines)
        text += line + QStringLiteral(" \n");
    return text;
}

} // namespace

namespace Orva {

void initLog()
{
    ComConfig *config = ComConfig::instance();
    // Grade and module are set before the message handler goes in, so the first message through it
    // already meets the configured values.
    if (ComLog *log = ComLog::instance()) {
        log->setLogGrade(config->m_logType);
        log->setLogModule(config->getLogModule());
    }
    qInstallMessageHandler(ComLog::messageHandler);
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "Load Orva.exe start.";

    // The last, empty entry prints just a rule, which closes the block.
    const QStringList banners[] = {
        {QStringLiteral("[日志可以帮助快速获取以下信息]"), QStringLiteral("1)用户操作行为记录"), QStringLiteral("2)播放时长"),
         QStringLiteral("播放总时长=【用户点击到setMediaPlayerData时长T1】+【setMediaPlayerData到调用QTAV播放器时长T2】+【调用QTAV播放器时长到视频成功播放时长T3】"),
         QStringLiteral("3)缓冲时长"), QStringLiteral("4)播放失败错误输出"), QStringLiteral("5)接口请求错误"),
         QStringLiteral("6)客户端启动时长"), QStringLiteral("7)客户端退出时长")},
        {QStringLiteral("[日志分析快速查找关键字]"), QStringLiteral("1)UserAction:用户操作行为"), QStringLiteral("2)PlayLoadDuration:总播放时长"),
         QStringLiteral("3)BufferStart:缓冲开始"), QStringLiteral("4)BufferFull:缓冲结束"), QStringLiteral("5)PlayVideoRetry:播放失败重试"),
         QStringLiteral("6)ConvivaSession:Conviva关键回调"), QStringLiteral("7)HttpSend:网络请求发送"),
         QStringLiteral("8)HttpResponse:网络请求接收到Response"), QStringLiteral("9)PlayLoaded：视频播放成功")},
        {QStringLiteral("[Notepad++移除[QTAV]操作方法]"), QStringLiteral("1)查找中正则表达式,替换为空即可:^.*[[]QtAV[]].*$"),
         QStringLiteral("2)删除空行方法:全选->编辑->行操作->删除空行")},
        {},
    };
    // Keyed: the log keeps them only when the player-detail key is switched on.
    for (const QStringList &lines : banners)
        qDebug().noquote() << "logkey_player_detail" << "initLog" << __LINE__ << banner(lines);
}

bool initApp(bool alreadyRunning)
{
    // A second instance turns back here, before the crash handlers are installed.
    if (alreadyRunning)
        return false;
    installCrashSignalHandlers();
    return true;
}

bool init()
{
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The window's menu bar only carries its actions' keys and is never shown; a native one would
    // first ask the session bus for a global menu: 13 ms of every start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Closing the window can leave the program in the background, so the end of the event loop has
    // to be asked for explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    ComConfig::instance();
    ComServerConfig::instance();
    ComVersionInfo::instance()->setOrvaFileVersion(QString::fromLatin1(kOrvaVersion));
    SaveVersionToLocal(kOrvaVersion);
    CMonitorEvent::instance()->startMonitoring();
    // The box is modal: start-up waits until it is closed, and whichever button is pressed, it
    // goes on the same way.
    if (ComConfig::instance()->isShowOpenglDialogEnable()) {
        QMessageBox::information(nullptr, QStringLiteral("Opengl Version"),
                                 QStringLiteral("%1").arg(CheckOpenGLVersion::getOpenGLVersion(), 0, 'g'),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    }
    return true;
}

bool SaveVersionToLocal(const std::string &version)
{
    QSettings file(ComConfig::instance()->getUserDataDir() + setting::fileName(setting::Version.file),
                   QSettings::IniFormat);
    setting::stage(file, setting::Version, QString::fromStdString(version));
    // Written out at once rather than when the settings object is destroyed.
    file.sync();
    return true;
}

// Works before the application object exists, when Qt cannot yet give the program's folder. The
// link's target is the full path of the binary, and absolutePath() drops the file name:
// /opt/app/bin/prog gives /opt/app/bin.
QString executableFolder()
{
    // argv[0] names the program as it was typed, which need not be a path at all.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

// The first listed family that is installed wins, whatever the order of the installed list: with
// tahoma and 微软雅黑 both there, the result is 微软雅黑. Names must match in case too. An empty result
// makes the caller keep Qt's default font.
QString chooseApplicationFontFamily(const QStringList &installed)
{
    for (const QString &family : QString::fromUtf8(kFontList).split(QLatin1Char(';'))) {
        if (installed.contains(family, Qt::CaseSensitive))
            return family;
    }
    return QString();
}

// Matches the text anywhere in an argument, so --autostart counts as well.
bool hasAutostartArgument(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument.contains(QLatin1String("-autostart")))
            return true;
    }
    return false;
}

} // namespace Orva

// The returned array points into the strings of args, so args must stay alive and unchanged as
// long as the array is used. QApplication keeps using both argc and the array, so they have to
// outlive the application object. The caller owns the array and frees it with delete[].
char **addFlashParams(std::vector<std::string> &args, int &argc, char **argv)
{
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i]);
    // The web engine keeps its same-origin checks unless a developer asks otherwise.
    if (ComConfig::instance()->isWebSecurityDisabled()) {
        args.emplace_back("--disable-web-security");
        qWarning() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__
                   << "web security of the web engine is switched off (debug setting)";
    }
    // Pointers are taken only after the last string is added, since growth of the vector could
    // move the strings. The extra slot stays null, as argv requires: two arguments plus the switch
    // give argc 3 and four slots.
    argc = static_cast<int>(args.size());
    char **array = new char *[args.size() + 1]();
    for (size_t i = 0; i < args.size(); ++i)
        array[i] = args[i].data();
    return array;
}
