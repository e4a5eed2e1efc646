#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <clocale>
#include <string>

namespace testkit {

// Gives the process a desktop locale that writes numbers with a decimal comma (de_DE.UTF-8) for
// LC_NUMERIC for one scope, and restores the previous one afterwards. Few machines have such a
// locale installed, so it is built here by localedef from the locales package's source;
// isActive() is false when the machine cannot build it.
class ScopedNumericLocale
{
public:
    ScopedNumericLocale() : m_savedPath(qgetenv("LOCPATH")), m_savedLocale(std::setlocale(LC_NUMERIC, nullptr))
    {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {"-i", "de_DE", "-f", "UTF-8", m_dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
            return;
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~ScopedNumericLocale()
    {
        std::setlocale(LC_NUMERIC, m_savedLocale.c_str());
        if (m_savedPath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", m_savedPath);
    }
    ScopedNumericLocale(const ScopedNumericLocale &) = delete;
    ScopedNumericLocale &operator=(const ScopedNumericLocale &) = delete;

    bool isActive() const { return m_active; }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
    std::string m_savedLocale;
    bool m_active = false;
};

} // namespace testkit
