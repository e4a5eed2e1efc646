#pragma once

#include "Common/config/settingkeys.h"

#include <QSettings>

// An INI settings file that is written only when its owner says so. QSettings would flush
// itself later from the event loop of the thread that created it, outside the owner's lock;
// this store is shared between threads under one mutex, so every write is followed by an
// explicit write() inside that lock instead.
//
// A file it cannot read is not lost to the defaults that the next write would put in its
// place: one far larger than any settings file (a damaged or foreign file) is moved aside
// unread, one that does not parse is copied aside and what parsed of it is kept, and the user
// is told. `emptyIsLost` says that an empty file means settings were lost (the program never
// leaves this file empty).
class ComSettingsStore : public QSettings
{
public:
    // Far above what the program writes into a settings file.
    static constexpr qint64 kLargestFile = 1 << 20;

    explicit ComSettingsStore(const QString &fileName, bool emptyIsLost = false);

    // Stores the value in the entry's form and writes the file at once (whole, through a
    // temporary file), keeping it owner-only.
    template <typename Entry, typename Value>
    void put(const Entry &entry, const Value &value)
    {
        setting::stage(*this, entry, value);
        write();
    }
    void write();
    // Picks up what other writers put into the file.
    void reload() { sync(); }

protected:
    bool event(QEvent *event) override;
};
