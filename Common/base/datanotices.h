#pragma once

#include "Common/base/common_global.h"

#include <QList>
#include <QString>

#include <functional>

// What the program found wrong with a file it keeps for the user (a damaged store, a settings
// file it could not read, a store it cannot write), or could not do for a click (no browser to
// open a page in), to be told once in the window. Libraries below the window post from any
// thread; the window takes what came before it existed and hears of the rest as it comes.
namespace datanotices {

struct Notice
{
    QString key;     // one notice per key and run
    QString title;
    QString text;
};

// False when a notice of the key was posted already in this run.
ORVACOMMON_EXPORT bool post(const QString &key, const QString &title, const QString &text);

// The notices posted so far, each once: later calls leave out what an earlier one returned.
ORVACOMMON_EXPORT QList<Notice> take();

// Called on the posting thread for every later notice, after take() would have returned it;
// an empty function stops the calls. The listener should hand the notice to its own thread.
ORVACOMMON_EXPORT void setListener(std::function<void()> listener);

namespace testing {
// Forgets every notice and the listener.
ORVACOMMON_EXPORT void reset();
}

} // namespace datanotices
