#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace testkit {

// Sets the process's time zone (TZ) for one scope and restores it afterwards, so that a test
// can catch local time where UTC belongs, or the reverse.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace testkit
