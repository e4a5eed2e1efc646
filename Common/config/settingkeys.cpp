#include "Common/config/settingkeys.h"

#include "Common/base/comfile.h"

namespace setting {

QString fileName(File file)
{
    switch (file) {
    case File::Main:
        return QStringLiteral("config/setting.ini");
    case File::Shortcut:
        return QStringLiteral("config/shortcut.ini");
    case File::FirstUse:
        return QStringLiteral("VODOREZOZUVA.ini");
    case File::Version:
        return QStringLiteral("version.dat");
    }
    return QString();
}

QString read(const QSettings &store, const Text &entry)
{
    const QString fallback = *entry.fallback ? QString::fromUtf8(entry.fallback) : QString();
    return ComFile::settingText(store.value(QLatin1String(entry.key), fallback));
}

QString read(const QSettings &store, const ComputedText &entry)
{
    // Worked out only when missing: a stored value, even an empty one, is used as it is.
    if (!holds(store, entry))
        return entry.fallback();
    return ComFile::settingText(store.value(QLatin1String(entry.key)));
}

int read(const QSettings &store, const Number &entry)
{
    return store.value(QLatin1String(entry.key), entry.fallback).toInt();
}

qint64 read(const QSettings &store, const LongNumber &entry)
{
    return store.value(QLatin1String(entry.key), entry.fallback).toLongLong();
}

bool read(const QSettings &store, const Flag &entry)
{
    if (entry.form == FlagForm::ExactWords) {
        const QString fallback = entry.fallback ? QStringLiteral("true") : QStringLiteral("false");
        return ComFile::settingText(store.value(QLatin1String(entry.key), fallback)) == QLatin1String("true");
    }
    return store.value(QLatin1String(entry.key), entry.fallback).toBool();
}

void stage(QSettings &store, const Text &entry, const QString &value)
{
    store.setValue(QLatin1String(entry.key), value);
}

void stage(QSettings &store, const ComputedText &entry, const QString &value)
{
    store.setValue(QLatin1String(entry.key), value);
}

void stage(QSettings &store, const Number &entry, int value)
{
    store.setValue(QLatin1String(entry.key), value);
}

void stage(QSettings &store, const LongNumber &entry, qint64 value)
{
    store.setValue(QLatin1String(entry.key), value);
}

void stage(QSettings &store, const Flag &entry, bool on)
{
    if (entry.form == FlagForm::Digits)
        store.setValue(QLatin1String(entry.key), on ? QStringLiteral("1") : QStringLiteral("0"));
    else
        store.setValue(QLatin1String(entry.key), on ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace setting
