#include "tempuserdata.h"

#include <QDir>

namespace testkit {

TempUserData::TempUserData()
    : m_home(save("HOME")), m_dataHome(save("XDG_DATA_HOME"))
{
    QDir().mkpath(dataHome());
    qputenv("HOME", home().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
}

TempUserData::~TempUserData()
{
    restore("HOME", m_home);
    restore("XDG_DATA_HOME", m_dataHome);
}

QString TempUserData::dataHome() const
{
    return home() + QStringLiteral("/.local/share");
}

TempUserData::Saved TempUserData::save(const char *name)
{
    Saved s;
    s.set = qEnvironmentVariableIsSet(name);
    s.value = qgetenv(name);
    return s;
}

void TempUserData::restore(const char *name, const Saved &saved)
{
    if (saved.set)
        qputenv(name, saved.value);
    else
        qunsetenv(name);
}

} // namespace testkit
