#include "OrvaMain/platform/hotkeychord.h"

#include <QHash>

namespace {

// The dialog's key texts whose X names differ from them, upper-cased as the dialog stores them.
const QHash<QString, QString> &xNames()
{
    static const QHash<QString, QString> names = {
        {"SPACE", "space"},
        {"ESCAPE", "Escape"},
        {"TAB", "Tab"},
        {"BACKSPACE", "BackSpace"},
        {"ENTER", "Return"},
        {"INSERT", "Insert"},
        {"DELETE", "Delete"},
        {"NUMLOCK", "Pause"},
        {"PRINT", "Print"},
        {"CLEAR", "Clear"},
        {"HOME", "Home"},
        {"END", "End"},
        {"LEFT", "Left"},
        {"UP", "Up"},
        {"RIGHT", "Right"},
        {"DOWN", "Down"},
        {"PAGEUP", "Prior"},
        {"PAGEDOWN", "Next"},
        {"VOLUMEDOWN", "XF86AudioLowerVolume"},
        {"VOLUMEMUTE", "XF86AudioMute"},
        {"VOLUMEUP", "XF86AudioRaiseVolume"},
        {"MEDIAPLAY", "XF86AudioPlay"},
        {"MEDIASTOP", "XF86AudioStop"},
        {"MEDIAPREVIOUS", "XF86AudioPrev"},
        {"MEDIANEXT", "XF86AudioNext"},
        {"'", "apostrophe"},
        {"*", "asterisk"},
        {"+", "plus"},
        {",", "comma"},
        {"-", "minus"},
        {".", "period"},
        {"/", "slash"},
        {";", "semicolon"},
        {"=", "equal"},
        {"[", "bracketleft"},
        {"\\", "backslash"},
        {"]", "bracketright"},
        {"`", "grave"},
    };
    return names;
}

QString xName(const QString &key)
{
    const auto named = xNames().constFind(key);
    if (named != xNames().constEnd())
        return *named;
    if (key.size() == 1 && key.at(0).isLetterOrNumber() && key.at(0).unicode() < 128)
        return key.toLower();
    if (key.size() >= 2 && key.at(0) == QLatin1Char('F')) {
        bool number = false;
        const int n = key.midRef(1).toInt(&number);
        if (number && n >= 1 && n <= 24)
            return key;
    }
    return QString();
}

} // namespace

HotKeyChord readHotKeyChord(const QString &chord)
{
    HotKeyChord read;
    QString rest = chord.trimmed().toUpper();
    // The key itself may be "+": only a prefix followed by more is a modifier.
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, flag] :
             {std::pair<const char *, bool *>{"CTRL+", &read.control}, {"ALT+", &read.alt}, {"SHIFT+", &read.shift}}) {
            const QLatin1String text(prefix);
            if (rest.startsWith(text) && rest.size() > text.size()) {
                *flag = true;
                rest = rest.mid(text.size());
                more = true;
            }
        }
    }
    read.keyName = xName(rest);
    return read;
}
