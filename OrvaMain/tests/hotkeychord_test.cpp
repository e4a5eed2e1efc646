/*
 * Checks how a chord's text is split into modifiers and an X key name, first with fixed texts and
 * then with the texts the model itself produces for key codes. An empty key name is the sign that
 * a chord cannot be used.
 */
#include "OrvaMain/platform/hotkeychord.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"

#include <gtest/gtest.h>

namespace {

TEST(HotKeyChord, TheDialogsTextsReadAsXNamesThem)
{
    struct Case
    {
        QString chord;
        bool control, alt, shift;
        QString keyName;
    };
    // In "CTRL++" the first plus separates and the second is the key, so the name is "plus". A
    // modifier alone, "F25" and "LL" name no key.
    const Case cases[] = {
        {"ALT+L", false, true, false, "l"},
        {"Alt+l", false, true, false, "l"},
        {"CTRL+F5", true, false, false, "F5"},
        {"SHIFT+SPACE", false, false, true, "space"},
        {"CTRL++", true, false, false, "plus"},
        {"+", false, false, false, "plus"},
        {"ALT+ENTER", false, true, false, "Return"},
        {"PAGEUP", false, false, false, "Prior"},
        {"NUMLOCK", false, false, false, "Pause"},
        {"ALT+7", false, true, false, "7"},
        {"CTRL+ALT+SHIFT+[", true, true, true, "bracketleft"},
        {"ALT+", false, false, false, ""},
        {"F25", false, false, false, ""},
        {"", false, false, false, ""},
        {"ALT+LL", false, true, false, ""},
    };
    for (const Case &c : cases) {
        const HotKeyChord read = readHotKeyChord(c.chord);
        EXPECT_EQ(read.keyName, c.keyName) << c.chord.toStdString();
        // The modifiers are compared only when a key was found.
        if (!c.keyName.isEmpty()) {
            EXPECT_EQ(read.control, c.control) << c.chord.toStdString();
            EXPECT_EQ(read.alt, c.alt) << c.chord.toStdString();
            EXPECT_EQ(read.shift, c.shift) << c.chord.toStdString();
        }
    }
}

// Every key the settings dialog can store can be held as the boss key, but the launch keys,
// which have no X name of their own.
TEST(HotKeyChord, EveryKeyTheDialogNamesHasAnXName)
{
    OrvaComModel model;
    // Printable ASCII, where Qt's key codes equal the character codes. Codes the model has no text
    // for are skipped.
    for (int key = 0x20; key <= 0x7e; ++key) {
        const QString text = model.translateKeyCode(key);
        if (!text.isEmpty()) {
            EXPECT_FALSE(readHotKeyChord("ALT+" + text).keyName.isEmpty()) << text.toStdString();
        }
    }
    // The enum has gaps between these two, and they are skipped by their empty text.
    for (int key = Qt::Key_Escape; key <= Qt::Key_F24; ++key) {
        const QString text = model.translateKeyCode(key);
        if (!text.isEmpty()) {
            EXPECT_FALSE(readHotKeyChord(text).keyName.isEmpty()) << text.toStdString();
        }
    }
    // These lie beyond F24 in the enum. There is no skip here, so a key without a text fails.
    for (int key : {Qt::Key_VolumeDown, Qt::Key_VolumeMute, Qt::Key_VolumeUp, Qt::Key_MediaPlay, Qt::Key_MediaStop,
                    Qt::Key_MediaPrevious, Qt::Key_MediaNext})
        EXPECT_FALSE(readHotKeyChord(model.translateKeyCode(key)).keyName.isEmpty()) << key;
}

} // namespace
