#pragma once

#include <QStringList>

// Adds the two icon fonts of the pages ("tgnicofont" and "FontAwesome") to the application's
// fonts. Call once, on the GUI thread, before any web view exists: the web engine's threads
// read fontconfig's font sets while pages load, and an application font added then changes a
// set under them. Returns the families added; a font that does not load is logged.
QStringList registerIconFonts();
