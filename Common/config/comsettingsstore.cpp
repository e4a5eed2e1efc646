#include "comsettingsstore.h"

#include "comfile.h"

#include <QEvent>
#include <QFile>

ComSettingsStore::ComSettingsStore(const QString &fileName)
    : QSettings(fileName, QSettings::IniFormat)
{
    setAtomicSyncRequired(true);
    // A file seeded or written by an older run may be readable by others; it can hold
    // cookies and the installation id.
    if (QFile::exists(fileName))
        ComFile::makePrivateFile(fileName);
}

void ComSettingsStore::put(const QString &key, const QVariant &value)
{
    setValue(key, value);
    write();
}

void ComSettingsStore::write()
{
    // The file must exist owner-only before the first write: the settings library keeps
    // the permissions of the file it replaces.
    ComFile::makePrivateFile(fileName());
    sync();
}

QString ComSettingsStore::text(const QString &key, const QString &defaultValue) const
{
    return ComFile::settingText(value(key, defaultValue));
}

bool ComSettingsStore::event(QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest)
        return true;
    return QSettings::event(event);
}
