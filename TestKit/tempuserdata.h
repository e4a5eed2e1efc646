#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testkit {

// Points HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR (a private 0700 folder) at a fresh temporary
// folder for one test and restores them (and removes the folder) when it goes out of scope.
// Made inside another test home (a death test's child process inherits its parent's), the
// folder lies in that home's runtime folder, so that a child that never returns leaves nothing.
// The proxy's port record lies in the runtime folder, so each home has a record of its own.
class TempUserData
{
public:
    TempUserData();
    ~TempUserData();
    TempUserData(const TempUserData &) = delete;
    TempUserData &operator=(const TempUserData &) = delete;

    bool isValid() const;
    // The temporary HOME, without a trailing "/".
    QString home() const { return m_dir.path(); }
    // XDG_DATA_HOME inside the temporary HOME.
    QString dataHome() const;
    // XDG_RUNTIME_DIR inside the temporary HOME, mode 0700; hidden, so that tests listing the
    // home folder see only what they made.
    QString runtimeDir() const;
    // The environment of a program started as this user: this process's, with HOME and the XDG
    // folders here and the web engine's flags for a root user without a GPU.
    QProcessEnvironment programEnvironment() const;

private:
    struct Saved {
        bool set = false;
        QByteArray value;
    };
    static Saved save(const char *name);
    static void restore(const char *name, const Saved &saved);

    Saved m_owner;
    QTemporaryDir m_dir;
    Saved m_home;
    Saved m_dataHome;
    Saved m_runtime;
};

} // namespace testkit
