#pragma once

#include <QString>

// A settings-dialog chord ("ALT+L", "CTRL++", "PAGEUP") read as X names it: the modifier
// keys it holds down and the X name of its one other key.
struct HotKeyChord
{
    bool control = false;
    bool alt = false;
    bool shift = false;
    QString keyName; // empty when the chord cannot be read
};

HotKeyChord readHotKeyChord(const QString &chord);
