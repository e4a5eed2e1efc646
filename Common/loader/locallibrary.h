#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace loader {

// A shared object opened at run time instead of linked. Opened locally, it and what it needs stay
// out of the process's global scope, which every later symbol lookup searches; what it needs is
// opened ahead of it one library at a time, in loadOrder(), so that the dynamic loader's lock,
// which every other thread's dlopen and dlsym wait for, is held for one library's relocations at
// a time. Closed with the object.
class LocalLibrary
{
public:
    explicit LocalLibrary(const QByteArray &fileName);
    ~LocalLibrary();
    LocalLibrary(const LocalLibrary &) = delete;
    LocalLibrary &operator=(const LocalLibrary &) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    // The loader's reason, when the library could not be opened.
    QString errorString() const { return m_error; }
    // Null when the library is not open or has no such symbol.
    void *symbol(const char *name) const;
    // Sets `entry` to the entry point `name`, or to null; the first name not found is kept.
    template <typename Entry>
    void take(const char *name, Entry &entry)
    {
        entry = reinterpret_cast<Entry>(symbol(name));
        if (!entry && m_missing.isEmpty())
            m_missing = name;
    }
    // The first entry point take() did not find; empty while every one was there.
    QByteArray missing() const { return m_missing; }
    // For a library opened but refused by its user.
    void close();

private:
    void *m_handle = nullptr;
    std::vector<void *> m_dependencies;
    QString m_error;
    QByteArray m_missing;
};

// Opens `fileName` for a user that calls it `what` ("libmpv") and has `takeAll` take every entry
// point it needs. When it cannot be opened or lacks one, `error` says why and the library is
// closed; the user refuses it further on its own terms.
template <typename TakeAll>
std::unique_ptr<LocalLibrary> openLocalLibrary(const QByteArray &fileName, const char *what, TakeAll takeAll,
                                               QString *error)
{
    auto library = std::make_unique<LocalLibrary>(fileName);
    if (!library->isOpen()) {
        *error = QStringLiteral("%1 could not be opened: %2").arg(QLatin1String(what), library->errorString());
        return library;
    }
    takeAll(*library);
    if (!library->missing().isEmpty()) {
        *error =
            QStringLiteral("%1 is not a usable %2: it has no %3")
                .arg(QString::fromLocal8Bit(fileName), QLatin1String(what), QString::fromLatin1(library->missing()));
        library->close();
    }
    return library;
}

} // namespace loader
