#pragma once

#include <QSettings>
#include <QVariant>

// An INI settings file that is written only when its owner says so. QSettings would flush
// itself later from the event loop of the thread that created it, outside the owner's lock;
// this store is shared between threads under one mutex, so every write is followed by an
// explicit write() inside that lock instead.
class ComSettingsStore : public QSettings
{
public:
    explicit ComSettingsStore(const QString &fileName);

    // Stores the value and writes the file at once (whole, through a temporary file),
    // keeping it owner-only.
    void put(const QString &key, const QVariant &value);
    void write();
    // Picks up what other writers put into the file.
    void reload() { sync(); }
    QString text(const QString &key, const QString &defaultValue = QString()) const;

protected:
    bool event(QEvent *event) override;
};
