/*
 * Finds a readable system name by scanning os-release files line by line, removing the shell
 * quoting from the value, and moving on to the next source whenever one yields an empty name.
 */
#include "Common/toolkit/osrelease.h"

#include <QFile>
#include <QSysInfo>

namespace {

// os-release values are shell-style: optionally quoted, with backslash escapes inside quotes.
QString unquote(const QString &raw)
{
    const QString value = raw.trimmed();
    if (value.size() < 2)
        return value;
    const QChar quote = value.front();
    if ((quote != '"' && quote != '\'') || value.back() != quote)
        return value;
    QString out;
    const QString inner = value.mid(1, value.size() - 2);
    for (int i = 0; i < inner.size(); ++i) {
        // A backslash escapes the next character only within double quotes: "a\"b" gives a"b,
        // while in single quotes the backslash stays.
        if (quote == '"' && inner.at(i) == '\\' && i + 1 < inner.size())
            ++i;
        out += inner.at(i);
    }
    return out;
}

} // namespace

QString OsRelease::prettyName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        // The first matching line decides, even if its value is empty. 12 is the length of
        // "PRETTY_NAME=".
        if (line.startsWith(QLatin1String("PRETTY_NAME=")))
            return unquote(line.mid(12)).trimmed();
    }
    return QString();
}

QString OsRelease::systemText()
{
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const QString name = prettyName(QString::fromLatin1(path));
        if (!name.isEmpty())
            return name;
    }
    return QSysInfo::prettyProductName();
}
