// The settings dialog's back end of the common model: general switches, shortcut keys and
// the names of keys.
#include "OrvaMain/qmlmodel/orvacommodel.h"

#include "Common/config/comconfig.h"
#include "OrvaMain/platform/iglobalhotkey.h"

#include <QDebug>

namespace {

// Same order as shortcutTexts() and the parameters of sigGetSystemShortCutSetting.
// reqGetSystemShortCutSetting reads indexes 0 to 6, so the list needs seven entries.
const QStringList &defaultShortcuts()
{
    static const QStringList keys = {"SPACE", "CTRL+S", "ALT+RIGHT", "UP", "DOWN", "ALT+ENTER", "ALT+L"};
    return keys;
}

// Keys named by a fixed text (already in the case the editor shows).
QString namedKey(int key)
{
    switch (key) {
    case Qt::Key_Space: return QStringLiteral("SPACE");
    case Qt::Key_Escape: return QStringLiteral("ESCAPE");
    // Qt reports Shift+Tab as Key_Backtab, so both codes must give the same name.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("TAB");
    case Qt::Key_Backspace: return QStringLiteral("BACKSPACE");
    // Qt has one code for the main key and another for the keypad; a shortcut text does not tell
    // them apart.
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("ENTER");
    case Qt::Key_Insert: return QStringLiteral("INSERT");
    case Qt::Key_Delete: return QStringLiteral("DELETE");
    case Qt::Key_Pause: return QStringLiteral("NUMLOCK");
    case Qt::Key_Print: return QStringLiteral("PRINT");
    case Qt::Key_Clear: return QStringLiteral("CLEAR");
    case Qt::Key_Home: return QStringLiteral("HOME");
    case Qt::Key_End: return QStringLiteral("END");
    case Qt::Key_Left: return QStringLiteral("LEFT");
    case Qt::Key_Up: return QStringLiteral("UP");
    case Qt::Key_Right: return QStringLiteral("RIGHT");
    case Qt::Key_Down: return QStringLiteral("DOWN");
    case Qt::Key_PageUp: return QStringLiteral("PAGEUP");
    case Qt::Key_PageDown: return QStringLiteral("PAGEDOWN");
    case Qt::Key_VolumeDown: return QStringLiteral("VolumeDown");
    case Qt::Key_VolumeMute: return QStringLiteral("VolumeMute");
    case Qt::Key_VolumeUp: return QStringLiteral("VolumeUp");
    case Qt::Key_MediaPlay: return QStringLiteral("MediaPlay");
    case Qt::Key_MediaStop: return QStringLiteral("MediaStop");
    case Qt::Key_MediaPrevious: return QStringLiteral("MediaPrevious");
    case Qt::Key_MediaNext: return QStringLiteral("MediaNext");
    // Empty means the key has no name here; translateKeyCode passes that on to its caller.
    default: return QString();
    }
}

bool isCharacterKey(int key)
{
    // Codes that equal their ASCII character: the apostrophe, '*' to '9', ';', '=', 'A' to ']' and
    // the backquote. Codes in the gaps, such as 58 for ':' or 64 for '@', are refused and end up
    // with an empty name.
    return key == 39 || (key >= 42 && key <= 57) || key == 59 || key == 61 || (key >= 65 && key <= 93)
           || key == 96;
}

} // namespace

void OrvaComModel::loadSettings()
{
    ComConfig *config = ComConfig::instance();
    m_cutPlay = config->m_cutPlay;
    m_cutStop = config->m_cutStop;
    m_cutNext = config->m_cutNext;
    m_cutSoundAdd = config->m_cutSoundAdd;
    m_cutSoundSub = config->m_cutSoundSub;
    m_cutFullScreen = config->m_cutFullScreen;
    m_cutBossKey = config->m_cutBossKey;
    m_autoStart = config->getAutoStart();
    m_minToTray = config->getMinScaleDownSysTray();
    m_closeToTray = config->getCloseScaleDownSysTray();
    m_highDpiScaling = config->getEnableHightScaling();
    m_notifyMsg = config->getEnableNotifyMsg();
}

void OrvaComModel::reqGetSystemNormalSetting(bool isDefualtSetting)
{
    // The factory values are sent for display alone: neither the members nor the configuration
    // change until the dialog saves.
    if (isDefualtSetting)
        emit sigGetSystemNormalSetting(false, false, true, false, true);
    else
        emit sigGetSystemNormalSetting(m_autoStart, m_minToTray, m_closeToTray, m_highDpiScaling, m_notifyMsg);
}

void OrvaComModel::reqSaveSystemNormalSetting(bool isAutoStart, bool isMinToPanel, bool isCloseToPanel,
                                              bool enableHightHpiScaling, bool enableNotifyMsg)
{
    m_autoStart = isAutoStart;
    m_minToTray = isMinToPanel;
    m_closeToTray = isCloseToPanel;
    m_highDpiScaling = enableHightHpiScaling;
    m_notifyMsg = enableNotifyMsg;
    // Sent before the configuration is written, so listeners already have the new switches while
    // ComConfig still holds the old ones.
    emit sigGetSystemNormalSetting(m_autoStart, m_minToTray, m_closeToTray, m_highDpiScaling, m_notifyMsg);
    ComConfig *config = ComConfig::instance();
    config->setAutoStart(m_autoStart);
    config->setMinScaleDownSysTray(m_minToTray);
    config->setCloseScaleDownSysTray(m_closeToTray);
    config->setEnableHightScaling(m_highDpiScaling);
    config->setEnableNotifyMsg(m_notifyMsg);
}

QStringList OrvaComModel::shortcutTexts() const
{
    return {m_cutPlay, m_cutStop, m_cutNext, m_cutSoundAdd, m_cutSoundSub, m_cutFullScreen, m_cutBossKey};
}

void OrvaComModel::reqGetSystemShortCutSetting(bool isDefualtSetting)
{
    QStringList keys = defaultShortcuts();
    if (!isDefualtSetting) {
        // A copy of the members, so the loop changes the case for the dialog and leaves the stored
        // texts alone.
        keys = shortcutTexts();
        for (QString &key : keys)
            key = key.toUpper();
    }
    emit sigGetSystemShortCutSetting(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], keys[6]);
}

void OrvaComModel::reqSaveSystemShortCutSetting(QString strCutPlay, QString strCutStop, QString strCutNext,
                                                QString strCutSoundAdd, QString strCutSoundSub,
                                                QString strCutFullscreen, QString strCutBossKey)
{
    // The members keep the text as given, while the signal and the configuration get it in upper
    // case: "ctrl+s" stays "ctrl+s" here and is sent and saved as "CTRL+S". After the next start
    // the members hold what the configuration returns.
    m_cutPlay = strCutPlay;
    m_cutStop = strCutStop;
    m_cutNext = strCutNext;
    m_cutSoundAdd = strCutSoundAdd;
    m_cutSoundSub = strCutSoundSub;
    m_cutFullScreen = strCutFullscreen;
    m_cutBossKey = strCutBossKey;
    emit sigGetSystemShortCutSetting(strCutPlay.toUpper(), strCutStop.toUpper(), strCutNext.toUpper(),
                                     strCutSoundAdd.toUpper(), strCutSoundSub.toUpper(),
                                     strCutFullscreen.toUpper(), strCutBossKey.toUpper());
    ComConfig *config = ComConfig::instance();
    config->setCutPlay(strCutPlay.toUpper());
    config->setCutStop(strCutStop.toUpper());
    config->setCutNext(strCutNext.toUpper());
    config->setCutSoundAdd(strCutSoundAdd.toUpper());
    config->setCutSoundSub(strCutSoundSub.toUpper());
    config->setCutFullScreen(strCutFullscreen.toUpper());
    config->setCutBoxKey(strCutBossKey.toUpper());
    // Without this the new boss key would not be bound before the next start, when the constructor
    // takes it from the configuration.
    setGlobalShortcut(m_cutBossKey);
}

// The boss key is held by the desktop, so that it hides the program from any window.
bool OrvaComModel::setGlobalShortcut(const QString &strShortcut)
{
    // Null in a model made by the default constructor, or after setGlobalHotKey was given null.
    if (!m_bossKey)
        return false;
    // The handler uses this model, which is sound because the model owns the object that keeps it.
    const bool held = m_bossKey->bind(strShortcut, [this] {
        qDebug() << "[UserAction]"
                 << "User press boss key";
        emit sigBossKeyStatus();
    });
    qDebug() << "[OrvaMain]"
             << "setGlobalShortcut" << strShortcut << (held ? "held" : "not held");
    return held;
}

QString OrvaComModel::translateKeyCode(int key)
{
    // A character key is its own name: 65 gives "A". These are tested first; the fixed names come
    // last, for what no range covers.
    if (isCharacterKey(key))
        return QString(QChar(key));
    // The F codes are consecutive, so the distance from F1 gives the number: F5 lies 4 above, and
    // 4 + 1 makes "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (key >= Qt::Key_Launch0 && key <= Qt::Key_Launch9)
        return QString(QChar(key & 0xFFFF));
    // A modifier pressed alone, such as Shift, is not in the table and gives an empty string, so
    // callers must expect one.
    return namedKey(key);
}

void OrvaComModel::slotShortcutWarning()
{
    emit sigShowShotcutWarningDialog();
}
