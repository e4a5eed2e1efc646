#pragma once

#include "Common/base/common_global.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

// Work that runs on the GUI thread before the window is up and may take a while (the repair of
// a damaged store): once it has run longer than about a second the user is shown what it is,
// so that a blank screen does not pass for a program that hangs. Libraries below the window
// mark such work with a Scope; the shell says how it is shown.
namespace busynotice {

struct Shower
{
    std::function<void(const QString &text)> show;
    std::function<void()> keepDrawn; // called now and then while shown: paint, no input
    std::function<void()> hide;
};

// Empty functions: nothing is shown.
ORVACOMMON_EXPORT void setShower(Shower shower);

class ORVACOMMON_EXPORT Scope
{
public:
    explicit Scope(QString text);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    // Called as the work goes on: shows the text once the work has run long enough, and keeps
    // it drawn.
    void tick();

private:
    QString m_text;
    QElapsedTimer m_started;
    qint64 m_drawnAt = -1;
    bool m_shown = false;
};

namespace testing {
// How long work runs before it is shown (1000 ms unless set).
ORVACOMMON_EXPORT void setShowAfterMs(int ms);
} // namespace testing

} // namespace busynotice
